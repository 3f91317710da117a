#include "ExchangeActions.h"

#include "device/DeviceLink.h"
#include "exchange/ExportNumberListCsv.h"

#include <QCoreApplication>

ExchangeActions::ExchangeActions(QWidget& window, DeviceSeam& seam, DeviceLink& link,
                                 const BuildProfile& profile)
    : m_dialogs(window), m_context{
                             seam,      link.StatusCtrl, link.ProgressCtrl,
                             m_dialogs, profile,         QCoreApplication::applicationDirPath()} {}

std::vector<std::pair<QString, std::function<void()>>> ExchangeActions::handlers() {
    return {
        {QStringLiteral("btn3"), [this] { ExportNumberListCsv(m_context); }},
        {QStringLiteral("btn18"), [this] { HistoryExchange.ExportHistoryCsv(); }},
    };
}
