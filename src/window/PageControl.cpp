#include "PageControl.h"

#include "PageTabBar.h"
#include "device/BuildProfile.h"

PageControl::PageControl(const BuildProfile& profile, QWidget* parent) : QTabWidget(parent) {
    setObjectName(QString::fromLatin1(profile.drawsOwnTabs ? "pgc1" : "pgc"));
    setTabBar(new PageTabBar(profile.drawsOwnTabs, this));
    setTabPosition(QTabWidget::West);
    setDocumentMode(true);
}
