#include "ProgramLook.h"

#include "ProgramStyle.h"

#include <QApplication>
#include <QStringList>
#include <QStyleFactory>

// The column widths and button sizes were made for an 8 pt sans of the
// classic desktop. Liberation Sans keeps Arial's widths, the nearest free match;
// Chinese texts fall back to WenQuanYi Zen Hei.
QFont ProgramLook::font() {
    QFont face;
    face.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("WenQuanYi Zen Hei")});
    face.setPointSize(8);
    return face;
}

void ProgramLook::apply() {
    QApplication::setStyle(new ProgramStyle(QStyleFactory::create(QStringLiteral("Fusion"))));
    QApplication::setFont(font());
}
