#pragma once

#include <QPixmap>

class QWidget;

// The ticked and the empty check box that the flag columns show, drawn once
// by the style's own check-box indicator.
struct CheckGlyphs {
    QPixmap CheckedGlyph;
    QPixmap UncheckedGlyph;

    void LoadCheckGlyphs(const QWidget& grid);
};
