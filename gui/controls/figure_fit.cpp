/*
 * Decides how a numeric text is drawn in a fixed width. isFigure accepts a plain or exponent-form
 * number, shownFigure rewrites exponent forms through plainNumber, and figureFits/fitFigure
 * measure the result against the room. A figure that does not fit becomes a row of '#', never a
 * truncated number.
 */
#include "gui/controls/figure_fit.h"

#include "core/num/format.h"

namespace ravelo {

namespace {

bool isAsciiDigit(QChar c) {
    // QChar::isDigit also accepts digits from other scripts, so only ASCII digits count.
    return c.isDigit() && c.unicode() < 0x80;
}

}  // namespace

bool isFigure(const QString& text) {
    const QString t = text.trimmed();
    int i = 0;
    // One optional leading sign is allowed.
    if (i < t.size() && (t[i] == QLatin1Char('-') || t[i] == QLatin1Char('+'))) ++i;
    bool digit = false, point = false;
    for (; i < t.size(); ++i) {
        const QChar c = t[i];
        if (isAsciiDigit(c)) {
            digit = true;
        } else if (c == QLatin1Char(',') && digit && !point) {
        } else if (c == QLatin1Char('.') && !point) {
            point = true;
        } else if ((c == QLatin1Char('E') || c == QLatin1Char('e')) && digit) {
            // The exponent: a sign and at least one digit, to the end.
            ++i;
            if (i < t.size() && (t[i] == QLatin1Char('-') || t[i] == QLatin1Char('+'))) ++i;
            if (i >= t.size()) return false;
            for (; i < t.size(); ++i)
                if (!isAsciiDigit(t[i])) return false;
            return true;
        } else {
            return false;
        }
    }
    // At least one digit is needed, so "-", "." or "+," are not figures.
    return digit;
}

QString shownFigure(const QString& text) {
    const QString t = text.trimmed();
    // Only exponent forms are rewritten; any other text comes back untouched, surrounding blanks
    // included.
    if (!t.contains(QLatin1Char('E'), Qt::CaseInsensitive) || !isFigure(t)) return text;
    return QString::fromStdString(plainNumber(t.toStdString()));
}

namespace {

// A figure shown whole in the room: written out, and narrow enough.
bool fits(const QString& shown, const QFontMetricsF& fm, qreal room) {
    // A result still holding an exponent was not written out, so it never counts as fitting.
    return !shown.contains(QLatin1Char('E'), Qt::CaseInsensitive) &&
           fm.horizontalAdvance(shown) <= room;
}

}  // namespace

bool figureFits(const QString& text, const QFontMetricsF& fm, qreal room) {
    return !isFigure(text) || fits(shownFigure(text), fm, room);
}

QString fitFigure(const QString& text, const QFontMetricsF& fm, qreal room) {
    if (!isFigure(text)) return text;
    const QString shown = shownFigure(text);
    if (fits(shown, fm, room)) return shown;
    const qreal hash = fm.horizontalAdvance(QLatin1Char('#'));
    // As many '#' as the room holds, rounded down: room 50 with '#' 7 px wide gives 7. A
    // zero-width '#' gives 1.
    const int n = hash > 0 ? static_cast<int>(room / hash) : 1;
    return QString(std::max(1, n), QLatin1Char('#'));
}

}  // namespace ravelo
