#pragma once

#include "GridCellDelegate.h"

struct CheckGlyphs;

// strngrd3DrawCell and the list's one typed column: every text centred on one
// line, dates and times out of range on green, Always and Delete as check
// boxes. Only the authorized number opens an editor.
class NumberListDelegate : public GridCellDelegate {
    Q_OBJECT
public:
    NumberListDelegate(const CheckGlyphs& glyphs, QObject* parent);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

private:
    void paintFlag(QPainter* painter, const QStyleOptionViewItem& option,
                   const QModelIndex& index) const;

    const CheckGlyphs& m_glyphs;
};
