#pragma once

#include "FormExchangeDialogs.h"
#include "exchange/ExchangeContext.h"
#include "exchange/Tcustomstringgrid_basis.h"
#include "exchange/Tcustomstringgrid_his.h"

#include <QString>

#include <functional>
#include <utility>
#include <vector>

class DeviceLink;
class DeviceSeam;
class QWidget;

// The window's import and export buttons and the exchange's single instances
// behind them.
class ExchangeActions {
public:
    ExchangeActions(QWidget& window, DeviceSeam& seam, DeviceLink& link,
                    const BuildProfile& profile);

    // Each button's name with its click handler, for the window to connect.
    std::vector<std::pair<QString, std::function<void()>>> handlers();

private:
    FormExchangeDialogs m_dialogs;
    ExchangeContext m_context;

public:
    Tcustomstringgrid_basis SettingsExchange{m_context};
    Tcustomstringgrid_his HistoryExchange{m_context};
};
