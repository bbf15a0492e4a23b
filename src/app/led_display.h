// led_display.h: a one-line dot-matrix LED display, as on the cabinet.
#pragma once

#include <QColor>
#include <QImage>
#include <QPixmap>
#include <QWidget>

#include <array>

namespace tbapp {

class LedDisplay : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setText)
    Q_PROPERTY(QColor colour READ colour WRITE setColour)
    Q_PROPERTY(bool alternate READ alternate WRITE setAlternate)

  public:
    // At least 26 character cells, so every line of the game fits whole.
    static constexpr int minimumCells = 26;

    explicit LedDisplay(QWidget* parent = nullptr);

    QString text() const { return text_; }
    void setText(const QString& text);
    QColor colour() const { return colour_; }
    void setColour(const QColor& colour);
    // The alternate look: inverse video, dark dots on a lit field.
    bool alternate() const { return alternate_; }
    void setAlternate(bool alternate);

    // The number of cells the display has at its current width.
    int cells() const;

  protected:
    void paintEvent(QPaintEvent*) override;

  private:
    QPixmap render() const;
    // A lit dot of `radius` device pixels, its centre `qx` and `qy` quarter
    // pixels past the corner of the picture's middle pixel.
    const QImage& litDot(int qx, int qy, double radius, qreal dpr) const;
    QString text_;
    QColor colour_{255, 0, 0};
    bool alternate_ = false;
    mutable QPixmap cache_;
    mutable bool dirty_ = true;
    mutable QPixmap grid_; // the field and its dark dots
    mutable QColor gridColour_;
    mutable bool gridAlternate_ = false;
    mutable std::array<QImage, 16> litDots_; // for the grid's size and colour
};

} // namespace tbapp
