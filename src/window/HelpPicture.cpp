#include "HelpPicture.h"

#include "device/ProgramSettings.h"

#include <QPainter>

namespace {

const QColor Ground(222, 242, 214);
const QColor Ink(20, 50, 30);
constexpr int Margin = 28;
constexpr int HeadingHeight = 56;

int stepHeight(int count) {
    return (HelpPicture::Size.height() - HeadingHeight - Margin) / count;
}

} // namespace

QString HelpPicture::heading() {
    return QStringLiteral("Configuration Steps");
}

QStringList HelpPicture::steps() {
    const QString password = ProgramSettings::defaultDevicePassword();
    return {
        QStringLiteral("Open the back cover of the unit and insert the SIM card."),
        QStringLiteral("Connect the power supply of the unit."),
        QStringLiteral("Send the unit an SMS made of its password, the letters TEL, the number "
                       "of its own SIM card and # to set its time."),
        QStringLiteral("Connect the unit to the computer with the USB cable."),
        QStringLiteral("Open the Device Manager of the computer."),
        QStringLiteral("Under the ports, find the port number of "
                       "\"Silicon Labs CP210x USB to UART Bridge\"."),
        QStringLiteral("In this program select that COM port and click \"Open\" "
                       "(the status indicator turns green)."),
        QStringLiteral("Click \"Log in\" (the default password is \"%1\").").arg(password),
        QStringLiteral("Click \"Read Settings\" and edit the settings."),
        QStringLiteral("Click \"Save Settings\"."),
        QStringLiteral("Disconnect the USB cable and restart the unit."),
        QStringLiteral("The unit can also be set up with the smartphone application."),
    };
}

QPixmap HelpPicture::draw() {
    QPixmap picture(Size);
    picture.fill(Ground);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setPen(Ink);
    QFont font = painter.font();
    font.setPixelSize(24);
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(QRect(Margin, 0, Size.width() - 2 * Margin, HeadingHeight),
                     Qt::AlignLeft | Qt::AlignVCenter, heading());
    font.setPixelSize(14);
    font.setBold(false);
    painter.setFont(font);
    const QStringList lines = steps();
    const int height = stepHeight(lines.size());
    for (int i = 0; i < lines.size(); ++i) {
        const QRect number(Margin, HeadingHeight + i * height, 30, height);
        const QRect text(number.right() + 6, number.top(),
                         Size.width() - number.right() - 6 - Margin, height);
        painter.drawText(number, Qt::AlignRight | Qt::AlignVCenter, QString::number(i + 1) + u'.');
        painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, lines[i]);
    }
    return picture;
}
