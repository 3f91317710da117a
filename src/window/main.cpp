#include "ProgramLook.h"
#include "TForm1.h"
#include "TForm7.h"
#include "device/BuildProfile.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    ProgramLook::apply();
#ifdef QUILLON_LEGACY_BUILD
    const BuildProfile& profile = BuildProfile::legacy();
#else
    const BuildProfile& profile = BuildProfile::quillon();
#endif
    TForm1 form1(profile);
    TForm7 form7;
    QObject::connect(&form1, &TForm1::listDialogRequested, &form7, &QWidget::show);
    form1.show();
    return app.exec();
}
