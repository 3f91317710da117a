#pragma once

#include <QTabWidget>

struct BuildProfile;

// The page control of the four tabs: pgc, or pgc1 in the earlier build,
// whose tabs the window draws itself.
class PageControl : public QTabWidget {
    Q_OBJECT
public:
    PageControl(const BuildProfile& profile, QWidget* parent);
};
