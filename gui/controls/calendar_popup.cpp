/*
 * Implements the date pop-up of an editor: a header with four auto-repeat buttons and a year-month
 * label, a 7 x 7 month grid, and a status line with today's era date. The grid keeps one date, and
 * every setter that changes it calls layoutMonth, which finds where day 1 falls for the chosen
 * first weekday and which cell is selected. The buttons go through changeMonth, whose changed
 * signal refreshes the label. A plain left release on a day emits dayReleased, which is connected
 * to dayChosen, and a double-click on the status line moves to today.
 */
#include "gui/controls/calendar_popup.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include "core/text/era.h"
#include "gui/controls/mutimo_string_grid.h"

namespace ravelo {

namespace {
const char* const kDayNames[7] = {"日", "月", "火", "水", "木", "金", "土"};

QFont calendarFont(bool bold = false) {
    QFont f(QStringLiteral("IPAGothic"));
    f.setPixelSize(12);
    f.setBold(bold);
    return f;
}

// 10 x 10 glyph on silver: one or two black triangles pointing left or right.
QPixmap triangleGlyph(bool right, bool twice) {
    QPixmap pm(10, 10);
    pm.fill(QColor(0xC0, 0xC0, 0xC0));
    QPainter p(&pm);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    auto tri = [&](int x) {
        QPolygon poly;
        if (right)
            poly << QPoint(x, 1) << QPoint(x + 4, 5) << QPoint(x, 9);
        else
            poly << QPoint(x + 4, 1) << QPoint(x, 5) << QPoint(x + 4, 9);
        p.drawPolygon(poly);
    };
    // Each triangle is 5 pixels wide: two at x 0 and 5 fill the glyph, and a single one at x 3
    // sits in its middle.
    if (twice) {
        tri(0);
        tri(5);
    } else {
        tri(3);
    }
    return pm;
}
}  // namespace

// ---- month grid -----------------------------------------------------------------------------

TMOInplaceCalender::TMOInplaceCalender(QWidget* parent)
    : QWidget(parent), date_(QDate::currentDate()) {
    setFocusPolicy(Qt::NoFocus);
    setFont(calendarFont());
    layoutMonth();
}

// Weekdays count from 0 for Sunday, as kDayNames and the colours in paintEvent use them; column 0
// is startWeek_.
int TMOInplaceCalender::weekdayOfCol(int col) const {
    return (col + static_cast<int>(startWeek_)) % 7;
}

void TMOInplaceCalender::layoutMonth() {
    const QDate first(date_.year(), date_.month(), 1);
    const int w = first.dayOfWeek() % 7;  // Sunday = 0
    // a - 1 is, modulo 7, the column of day 1, and offset_ is the day shown in row 1 column 0. A
    // month starting on Wednesday (w 3) with Sunday first gives a 4, offset_ -2 and day 1 in
    // column 3; a 0 puts day 1 in column 6 with offset_ -5.
    const int a = (w + 1 - static_cast<int>(startWeek_) + 7) % 7;
    offset_ = a == 0 ? -5 : 2 - a;
    const int d = date_.day();
    curCol_ = ((d - offset_) % 7 + 7) % 7;
    // d - offset_ is at least 1, so day 1 always falls in row 1; with offset_ -5, day 31 lands in
    // column 1 of row 6, the grid's last row.
    curRow_ = (d - offset_) / 7 + 1;
    update();
}

void TMOInplaceCalender::setDate(const QDate& d) {
    // Neither setDate nor the other setters emit changed, so callers must refresh the label
    // themselves.
    if (!d.isValid() || d == date_) return;
    date_ = d;
    layoutMonth();
}

void TMOInplaceCalender::setDay(int d) {
    if (d < 1 || d > date_.daysInMonth() || d == date_.day()) return;
    date_ = QDate(date_.year(), date_.month(), d);
    layoutMonth();
}

void TMOInplaceCalender::setYear(int y) {
    if (y == date_.year()) return;
    const QDate first(y, date_.month(), 1);
    if (!first.isValid()) return;
    // The day is clamped to the new month's length, so 29 February 2024 moved to 2023 becomes 28
    // February; first.isValid rejects a year QDate cannot hold.
    date_ = QDate(y, date_.month(), std::min(date_.day(), first.daysInMonth()));
    layoutMonth();
}

void TMOInplaceCalender::setMonth(int m) {
    if (m < 1 || m > 12 || m == date_.month()) return;
    const QDate first(date_.year(), m, 1);
    date_ = QDate(date_.year(), m, std::min(date_.day(), first.daysInMonth()));
    layoutMonth();
}

void TMOInplaceCalender::setStartWeek(TMODayWeekName w) {
    if (w == startWeek_) return;
    startWeek_ = w;
    layoutMonth();
}

void TMOInplaceCalender::setWeekEndColor(const QColor& c) {
    if (c != weekEndColor_) weekEndColor_ = c, update();
}
void TMOInplaceCalender::setSaturDayColor(const QColor& c) {
    if (c != saturDayColor_) saturDayColor_ = c, update();
}
void TMOInplaceCalender::setDayTextColor(const QColor& c) {
    if (c != dayTextColor_) dayTextColor_ = c, update();
}
void TMOInplaceCalender::setBackColor(const QColor& c) {
    backColor_ = c, update();
}
void TMOInplaceCalender::setFixedColor(const QColor& c) {
    fixedColor_ = c, update();
}

// addMonths moves a day that is missing in the target month to that month's last day, so 31 March
// moved back one month gives 28 or 29 February.
void TMOInplaceCalender::changeMonth(int months) {
    date_ = date_.addMonths(months);
    layoutMonth();
    emit changed();
}

int TMOInplaceCalender::dayAt(int col, int row) const {
    if (row < 1 || row > 6 || col < 0 || col > 6) return 0;
    // Cells before day 1 or past the month's last day give 0, as do the header row and cells off
    // the grid.
    const int d = col + offset_ + (row - 1) * 7;
    return d >= 1 && d <= date_.daysInMonth() ? d : 0;
}

QString TMOInplaceCalender::cellText(int col, int row) const {
    if (row == 0) return QString::fromUtf8(kDayNames[weekdayOfCol(col)]);
    const int d = dayAt(col, row);
    return d ? QString::number(d) : QString();
}

QRect TMOInplaceCalender::cellRect(int col, int row) const {
    const int cw = width() / 7;
    // Six pixels are kept out of the row height, and the body rows start below the header and its
    // one-pixel line. With the pop-up's 158 x 98 grid, cells are 22 x 13, the header covers rows 0
    // to 12, the line is at 13 and row 1 starts at 14.
    const int rh = (height() - 6) / 7;
    const int y = row == 0 ? 0 : rh + 1 + (row - 1) * rh;
    return QRect(col * cw, y, cw, rh);
}

bool TMOInplaceCalender::cellAt(QPoint p, int& col, int& row) const {
    for (int r = 0; r < 7; ++r)
        for (int c = 0; c < 7; ++c)
            if (cellRect(c, r).contains(p)) {
                col = c;
                row = r;
                return true;
            }
    return false;
}

void TMOInplaceCalender::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), backColor_);
    const QRect head = cellRect(0, 0);
    p.fillRect(QRect(0, 0, width(), head.height()), fixedColor_);
    p.fillRect(QRect(0, head.bottom() + 1, width(), 1), Qt::black);
    const QDate today = QDate::currentDate();
    for (int r = 0; r < 7; ++r) {
        for (int c = 0; c < 7; ++c) {
            const QRect rc = cellRect(c, r);
            const bool selected = r == curRow_ && c == curCol_;
            QColor text = dayTextColor_;
            const int wd = weekdayOfCol(c);
            // Colours follow the column's weekday, the header row included; the selected cell's
            // highlight overrides them.
            if (wd == 0) text = weekEndColor_;
            if (wd == 6) text = saturDayColor_;
            if (selected) {
                p.fillRect(rc, palette().color(QPalette::Highlight));
                text = palette().color(QPalette::HighlightedText);
            }
            p.setPen(text);
            p.drawText(rc, Qt::AlignCenter, cellText(c, r));
            const int d = dayAt(c, r);
            // The red ring for today is drawn on top of the cell, including the selected cell.
            if (d && QDate(date_.year(), date_.month(), d) == today) {
                p.setPen(QPen(Qt::red, 2));
                p.setBrush(Qt::NoBrush);
                p.drawEllipse(rc.adjusted(1, 1, -1, -1));
            }
        }
    }
}

void TMOInplaceCalender::mousePressEvent(QMouseEvent* e) {
    int c, r;
    if (e->button() == Qt::LeftButton && cellAt(e->position().toPoint(), c, r)) {
        // The press already moves the selection. Blank cells and other buttons are ignored, and
        // accepting the event keeps it from reaching the parent.
        if (const int d = dayAt(c, r)) setDay(d);
    }
    e->accept();
}

void TMOInplaceCalender::mouseReleaseEvent(QMouseEvent* e) {
    int c, r;
    const bool noShift =
        !(e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier));
    // Only a plain left release over a day cell ends the choice, so a drag released on a blank
    // cell or outside the grid does not.
    if (e->button() == Qt::LeftButton && noShift && cellAt(e->position().toPoint(), c, r) &&
        dayAt(c, r))
        emit dayReleased();
    e->accept();
}

// ---- buttons and status line ----------------------------------------------------------------

TMOSpeedButton::TMOSpeedButton(QWidget* parent) : QToolButton(parent) {
    // While held down, a button steps again after 500 ms and then every 100 ms.
    setAutoRepeat(true);
    setAutoRepeatDelay(500);
    setAutoRepeatInterval(100);
    setFocusPolicy(Qt::NoFocus);
    setAutoRaise(true);
    setIconSize(QSize(10, 10));
}

TMOStatusPanel::TMOStatusPanel(QWidget* parent) : QWidget(parent) {
    setFont(calendarFont(true));
    setAutoFillBackground(true);
}

void TMOStatusPanel::setCaption(const QString& c) {
    caption_ = c;
    update();
}

void TMOStatusPanel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setPen(palette().color(QPalette::WindowText));
    p.drawText(rect(), Qt::AlignCenter, caption_);
    p.setPen(QPen(Qt::red, 2));
    p.setBrush(Qt::NoBrush);
    // Uses the same red pen as the grid's mark for today, placed to the left of the caption.
    p.drawEllipse(QRect(QPoint(2, 2), QPoint(18, 11)));
}

void TMOStatusPanel::mouseDoubleClickEvent(QMouseEvent* e) {
    emit doubleClicked();
    e->accept();
}

// ---- pop-up ---------------------------------------------------------------------------------

CalendarPopup::CalendarPopup(QWidget* editor, const CalendarColors& colors, const QDate& date)
    : QFrame(editor) {
    // A frameless tool window that stays on top, takes no focus and is shown without activation,
    // so typing stays in the editor.
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                   Qt::WindowDoesNotAcceptFocus);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);

    header_ = new QWidget(this);
    header_->setAutoFillBackground(true);
    QPalette hp = header_->palette();
    hp.setColor(QPalette::Window, colorFromRgb(colors.titleBackColor));
    header_->setPalette(hp);

    status_ = new TMOStatusPanel(this);
    QPalette sp = status_->palette();
    sp.setColor(QPalette::Window, colorFromRgb(colors.monthBackColor));
    status_->setPalette(sp);
    status_->setCaption(todayCaption(QDate::currentDate()));
    status_->setToolTip(QStringLiteral("ここをダブルクリックすると\n今日に移動します。"));

    calendar_ = new TMOInplaceCalender(this);
    calendar_->resize(160, 100);
    calendar_->setBackColor(colorFromRgb(colors.monthBackColor));
    calendar_->setFixedColor(colorFromRgb(colors.monthFixedColor));
    calendar_->setWeekEndColor(colorFromRgb(colors.weekEndColor));
    calendar_->setSaturDayColor(colorFromRgb(colors.saturDayColor));
    calendar_->setDayTextColor(colorFromRgb(colors.dayTextColor));
    // An invalid date, or one equal to today, leaves the grid on the current date set by its
    // constructor.
    calendar_->setDate(date);

    auto makeButton = [&](bool right, bool twice, const char* hint, int months) {
        auto* b = new TMOSpeedButton(header_);
        b->setIcon(QIcon(triangleGlyph(right, twice)));
        b->setToolTip(QString::fromUtf8(hint));
        connect(b, &QToolButton::clicked, this, [this, months] { calendar_->changeMonth(months); });
        return b;
    };
    prevYear_ = makeButton(false, true, "前年", -12);
    prevMonth_ = makeButton(false, false, "前月", -1);
    nextMonth_ = makeButton(true, false, "翌月", +1);
    nextYear_ = makeButton(true, true, "翌年", +12);

    monthLabel_ = new QLabel(header_);
    monthLabel_->setAlignment(Qt::AlignCenter);
    monthLabel_->setFont(calendarFont(true));
    QPalette lp = monthLabel_->palette();
    lp.setColor(QPalette::WindowText, colorFromRgb(colors.titleTextColor));
    monthLabel_->setPalette(lp);

    connect(calendar_, &TMOInplaceCalender::changed, this, &CalendarPopup::refreshMonthLabel);
    connect(calendar_, &TMOInplaceCalender::dayReleased, this, &CalendarPopup::dayChosen);
    connect(status_, &TMOStatusPanel::doubleClicked, this, [this] {
        // setDate emits no changed signal, hence the explicit refresh.
        calendar_->setDate(QDate::currentDate());
        refreshMonthLabel();
    });

    // 160 wide and 140 high: 100 for the grid, 25 for the header and 15 for the status line;
    // resizeEvent lays them out.
    resize(160, 100 + 25 + 15);
    refreshMonthLabel();
}

QString CalendarPopup::todayCaption(const QDate& today) {
    return QStringLiteral("今日: ") +
           QString::fromStdString(formatEraDate(today.year(), today.month(), today.day()));
}

void CalendarPopup::refreshMonthLabel() {
    // The year is padded to four digits with zeros and the month is not padded, for example
    // 2024年3月.
    monthLabel_->setText(QStringLiteral("%1年%2月")
                             .arg(calendar_->year(), 4, 10, QLatin1Char('0'))
                             .arg(calendar_->month()));
}

void CalendarPopup::resizeEvent(QResizeEvent* e) {
    QFrame::resizeEvent(e);
    const QRect in = contentsRect();
    header_->setGeometry(in.left(), in.top(), in.width(), 25);
    status_->setGeometry(in.left(), in.bottom() + 1 - 15, in.width(), 15);
    // The grid takes what the 25-pixel header and 15-pixel status line leave; at 160 x 140 with
    // the 1-pixel frame, that is 158 x 98.
    calendar_->setGeometry(in.left(), in.top() + 25, in.width(), in.height() - 40);
    const int cw = calendar_->width();
    prevYear_->setGeometry(0, 5, 14, 14);
    prevMonth_->setGeometry(14, 5, 14, 14);
    nextMonth_->setGeometry(cw - 31, 5, 14, 14);
    nextYear_->setGeometry(cw - 17, 5, 14, 14);
    monthLabel_->setGeometry(29, 7, cw - 58, 15);
}

}  // namespace ravelo
