#pragma once
// How a figure is shown in a room of fixed width (a grid cell, a printed item): whole, or, when it
// is wider than the room, as a fill of "#" across the room, as spreadsheets do. A figure is never
// shown in part: cut at one end it would read as a smaller, believable number. Texts that are not
// figures are shown as they are.
#include <QFontMetricsF>
#include <QString>

namespace ravelo {

// Whether `text` is a figure: digits with an optional sign, thousands separators and one decimal
// point, blanks around them allowed.
bool isFigure(const QString& text);

// Whether `text` shows whole in `room` pixels with `fm`: always for texts that are not figures.
bool figureFits(const QString& text, const QFontMetricsF& fm, qreal room);

// The text to draw for `text` in `room` pixels with `fm`: the text itself when it fits or is no
// figure, else as many "#" as the room holds (at least one).
QString fitFigure(const QString& text, const QFontMetricsF& fm, qreal room);

}  // namespace ravelo
