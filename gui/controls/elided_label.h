#pragma once
// A label for a text of any length in a row of fixed width (the project's name in the banner): it
// asks for its whole text's width, takes what the row leaves it, and shows as much of the text as
// fits followed by "…". text() is the text shown; fullText() the one given.
#include <QLabel>

namespace ravelo {

class ElidedLabel : public QLabel {
    Q_OBJECT
  public:
    explicit ElidedLabel(QWidget* parent = nullptr);

    void setText(const QString& text);
    QString fullText() const { return full_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    void elide();

    QString full_;
};

}  // namespace ravelo
