#include "ExchangeActions.h"

#include "device/DeviceLink.h"
#include "exchange/ExportNumberListCsv.h"
#include "exchange/ExportNumberListXls.h"
#include "exchange/ImportNumberListXls.h"

#include <QCoreApplication>

ExchangeActions::ExchangeActions(QWidget& window, DeviceSeam& seam, DeviceLink& link,
                                 const BuildProfile& profile)
    : m_dialogs(window), m_context{
                             seam,      link.StatusCtrl, link.ProgressCtrl,
                             m_dialogs, profile,         QCoreApplication::applicationDirPath()} {}

std::vector<std::pair<QString, std::function<void()>>> ExchangeActions::handlers() {
    return {
        {QStringLiteral("btn16"), [this] { SettingsExchange.ImportProfile(); }},
        {QStringLiteral("btn17"), [this] { SettingsExchange.ExportProfile(); }},
        {QStringLiteral("btn14"), [this] { ImportNumberListXls(m_context); }},
        {QStringLiteral("btn15"), [this] { ExportNumberListXls(m_context); }},
        {QStringLiteral("btn3"), [this] { ExportNumberListCsv(m_context); }},
        {QStringLiteral("btn13"), [this] { HistoryExchange.ExportHistoryXls(); }},
        {QStringLiteral("btn18"), [this] { HistoryExchange.ExportHistoryCsv(); }},
        {QStringLiteral("btn5"), [this] { HistoryExchange.LoadHistoryXls(); }},
    };
}
