#pragma once
// How a figure is shown in a room of fixed width (a grid cell, a printed item): whole, or, when it
// is wider than the room, as a fill of "#" across the room, as spreadsheets do. A figure is never
// shown in part: cut at one end it would read as a smaller, believable number. A figure in
// exponent form ("1.234E-5") is shown written out ("0.00001234"), never with its exponent. Texts
// that are not figures are shown as they are.
#include <QFontMetricsF>
#include <QString>

namespace ravelo {

// Whether `text` is a figure: digits with an optional sign, thousands separators and one decimal
// point, or a number in exponent form, blanks around them allowed.
bool isFigure(const QString& text);

// The text a figure is shown as: written out without its exponent (when that takes at most 40
// characters), else as it is. Texts that are not figures are returned as they are.
QString shownFigure(const QString& text);

// Whether `text` shows whole in `room` pixels with `fm`: always for texts that are not figures,
// never for a figure too long to be written out.
bool figureFits(const QString& text, const QFontMetricsF& fm, qreal room);

// The text to draw for `text` in `room` pixels with `fm`: the figure as shown when it fits, a text
// that is no figure as it is, else as many "#" as the room holds (at least one).
QString fitFigure(const QString& text, const QFontMetricsF& fm, qreal room);

}  // namespace ravelo
