#include "gui/controls/figure_fit.h"

namespace ravelo {

bool isFigure(const QString& text) {
    const QString t = text.trimmed();
    int i = 0;
    if (i < t.size() && (t[i] == QLatin1Char('-') || t[i] == QLatin1Char('+'))) ++i;
    bool digit = false, point = false;
    for (; i < t.size(); ++i) {
        const QChar c = t[i];
        if (c.isDigit() && c.unicode() < 0x80) {
            digit = true;
        } else if (c == QLatin1Char(',') && digit && !point) {
        } else if (c == QLatin1Char('.') && !point) {
            point = true;
        } else {
            return false;
        }
    }
    return digit;
}

bool figureFits(const QString& text, const QFontMetricsF& fm, qreal room) {
    return !isFigure(text) || fm.horizontalAdvance(text) <= room;
}

QString fitFigure(const QString& text, const QFontMetricsF& fm, qreal room) {
    if (figureFits(text, fm, room)) return text;
    const qreal hash = fm.horizontalAdvance(QLatin1Char('#'));
    const int n = hash > 0 ? static_cast<int>(room / hash) : 1;
    return QString(std::max(1, n), QLatin1Char('#'));
}

}  // namespace ravelo
