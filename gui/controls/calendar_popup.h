#pragma once
// The calendar pop-up of a date cell's editor: a 7 x 7 month grid with weekday titles, a header
// with year and month buttons and the month, and a status line with today's date.
#include <QDate>
#include <QFrame>
#include <QToolButton>
#include <QWidget>

#include "core/model/grid_data.h"

class QLabel;

namespace ravelo {

enum class TMODayWeekName { Sun, Mon, Tue, Wed, Thu, Fri, Sat };

class TMOInplaceCalender : public QWidget {
    Q_OBJECT
  public:
    explicit TMOInplaceCalender(QWidget* parent = nullptr);

    QDate date() const { return date_; }
    void setDate(const QDate& d);  // no change signal
    int year() const { return date_.year(); }
    int month() const { return date_.month(); }
    int day() const { return date_.day(); }
    void setYear(int y);
    void setMonth(int m);
    void setDay(int d);
    TMODayWeekName startWeek() const { return startWeek_; }
    void setStartWeek(TMODayWeekName w);

    QColor weekEndColor() const { return weekEndColor_; }
    void setWeekEndColor(const QColor& c);
    QColor saturDayColor() const { return saturDayColor_; }
    void setSaturDayColor(const QColor& c);
    QColor dayTextColor() const { return dayTextColor_; }
    void setDayTextColor(const QColor& c);
    void setBackColor(const QColor& c);
    void setFixedColor(const QColor& c);

    // Moves the date by months (the day limited to the target month) and signals the change.
    void changeMonth(int months);

    // Cell texts: row 0 the weekday names, rows 1..6 the day numbers (empty outside the month).
    QString cellText(int col, int row) const;
    int dayAt(int col, int row) const;  // 0 when the cell holds no day
    int currentCol() const { return curCol_; }
    int currentRow() const { return curRow_; }
    QRect cellRect(int col, int row) const;

  signals:
    void changed();      // the month shown changed by navigation
    void dayReleased();  // a left release without shift keys on a day cell

  protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

  private:
    void layoutMonth();
    int weekdayOfCol(int col) const;  // Sunday = 0
    bool cellAt(QPoint p, int& col, int& row) const;

    QDate date_;
    TMODayWeekName startWeek_ = TMODayWeekName::Mon;
    QColor weekEndColor_{Qt::red};
    QColor saturDayColor_{Qt::blue};
    QColor dayTextColor_{Qt::black};
    QColor backColor_{0xF0, 0xF0, 0xF0};
    QColor fixedColor_{0xF0, 0xF0, 0xF0};
    int offset_ = 0;
    int curCol_ = 0, curRow_ = 1;
};

// A speed button that repeats while held: first after 500 ms, then every 100 ms.
class TMOSpeedButton : public QToolButton {
    Q_OBJECT
  public:
    explicit TMOSpeedButton(QWidget* parent = nullptr);
};

// The status line: today's date with a red mark; a double click signals.
class TMOStatusPanel : public QWidget {
    Q_OBJECT
  public:
    explicit TMOStatusPanel(QWidget* parent = nullptr);
    QString caption() const { return caption_; }
    void setCaption(const QString& c);

  signals:
    void doubleClicked();

  protected:
    void paintEvent(QPaintEvent*) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;

  private:
    QString caption_;
};

// The pop-up window: header (buttons, month label), calendar, status line. It never takes the
// focus; a day click signals dayChosen.
class CalendarPopup : public QFrame {
    Q_OBJECT
  public:
    CalendarPopup(QWidget* editor, const CalendarColors& colors, const QDate& date);

    QDate date() const { return calendar_->date(); }
    TMOInplaceCalender* calendar() const { return calendar_; }
    QLabel* monthLabel() const { return monthLabel_; }
    TMOStatusPanel* statusPanel() const { return status_; }
    TMOSpeedButton* prevYearButton() const { return prevYear_; }
    TMOSpeedButton* prevMonthButton() const { return prevMonth_; }
    TMOSpeedButton* nextMonthButton() const { return nextMonth_; }
    TMOSpeedButton* nextYearButton() const { return nextYear_; }

    // "今日: " and today's date with its era, as the status line shows it.
    static QString todayCaption(const QDate& today);

  signals:
    void dayChosen();

  protected:
    void resizeEvent(QResizeEvent*) override;

  private:
    void refreshMonthLabel();

    QWidget* header_;
    TMOInplaceCalender* calendar_;
    TMOStatusPanel* status_;
    QLabel* monthLabel_;
    TMOSpeedButton* prevYear_;
    TMOSpeedButton* prevMonth_;
    TMOSpeedButton* nextMonth_;
    TMOSpeedButton* nextYear_;
};

}  // namespace ravelo
