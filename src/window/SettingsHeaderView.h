#pragma once

#include <QHeaderView>

// The settings grid's header row: sky blue, each text centred on one line
// over the style's own section.
class SettingsHeaderView : public QHeaderView {
    Q_OBJECT
public:
    explicit SettingsHeaderView(QWidget* parent);

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
};
