#pragma once

#include <QPixmap>
#include <QStringList>

// The picture of the Help page: the configuration steps on a pale green
// ground, drawn by the program rather than shipped as a bitmap.
class HelpPicture {
public:
    static constexpr QSize Size{759, 505};

    static QString heading();
    static QStringList steps();
    static QPixmap draw();
};
