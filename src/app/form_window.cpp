// form_window.cpp: pictures, labels, LED displays, text boxes and buttons of a form.
#include "form_window.h"

#include "accessible_names.h"
#include "art/cabinet.h"
#include "art/picture_store.h"
#include "led_display.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QStatusBar>
#include <QStringBuilder>
#include <QWindow>

#include <algorithm>
#include <cmath>

namespace tbapp {

namespace {

int px(int twips) {
    return (twips + tb::twips_per_pixel / 2) / tb::twips_per_pixel;
}
QRect pxRect(const tb::Rect& r) {
    return {px(r.x), px(r.y), px(r.w), px(r.h)};
}
QColor qcolour(tb::Rgb c) {
    return {c.r, c.g, c.b};
}
QString qs(const std::string& s) {
    return QString::fromStdString(s);
}

// A picture or a label: a control drawn flat on the canvas. Under it lie
// the canvas's own picture and perhaps other flat controls (the buttons sit
// on their panel). When nothing else lies under it, it draws all of that
// itself, beneath its own look, and is opaque: a lamp that flashes then
// redraws only itself, not the cabinet and the panel behind it. Each look
// over its ground is drawn once, then copied while the window's shared store
// of looks keeps it (the least recently shown go first). With a display, a text box or
// a frame under it, it is see-through and Qt draws what lies below.
class FlatControl : public QWidget {
  public:
    FlatControl(LookCache& looks, QWidget* parent) : QWidget(parent), looks_(looks) {}
    ~FlatControl() override { looks_.forget(this); }
    // Draws the control's own look, transparent where it shows its ground.
    virtual void drawLook(QPainter& p) = 0;
    // The look is a picture of the store, copied whole: cheap to draw again.
    virtual bool looksArePictures() const { return false; }
    // Names the look: equal names, equal looks.
    const QString& lookKey() const {
        if (!lookKnown_) {
            lookKey_ = describeLook();
            lookKnown_ = true;
        }
        return lookKey_;
    }
    // Opaque when only the canvas and the flat controls `under` (bottom
    // first, those it overlaps) lie beneath it.
    void settle(bool opaque, const std::vector<FlatControl*>& under) {
        under_.clear();
        for (FlatControl* f : under)
            under_.push_back({f, QStringLiteral("|%1,%2 ").arg(f->x() - x()).arg(f->y() - y())});
        if (opaque != testAttribute(Qt::WA_OpaquePaintEvent)) {
            setAttribute(Qt::WA_OpaquePaintEvent, opaque);
            update();
        }
    }

  protected:
    virtual QString describeLook() const = 0;
    // The look has changed: it is drawn again.
    void lookChanged() {
        lookKnown_ = false;
        update();
    }
    void paintEvent(QPaintEvent*) override;
    void changeEvent(QEvent* e) override {
        if (e->type() == QEvent::FontChange)
            lookChanged();
        QWidget::changeEvent(e);
    }

  private:
    struct Under {
        FlatControl* control;
        QString offset; // where it lies, from this control's corner
    };
    std::vector<Under> under_;
    LookCache& looks_;
    mutable QString lookKey_;
    mutable bool lookKnown_ = false;
};

// The window's client area, painted with the form's background picture.
class Canvas : public QWidget {
  public:
    Canvas(tb::Form& form, PictureStore& store, QWidget* parent)
        : QWidget(parent), form_(form), store_(store) {}
    QSize design; // the canvas at 100 %

    // Paints the canvas's own picture (under every control), as the
    // painter's clip allows.
    void paintGround(QPainter& p) {
        p.fillRect(rect(), qcolour(form_.back_colour));
        if (form_.background.empty())
            return;
        // On a small window the cabinet's picture would be a crowd of shrunken
        // parts behind the controls: it gets a quiet backdrop of its own.
        if (!groundIsPicture()) {
            art::paintBackdrop(p, rect(), qcolour(form_.back_colour));
            return;
        }
        p.drawPixmap(0, 0, store_.pixmap(qs(form_.background), size(), devicePixelRatioF()));
    }
    // The ground is a colour, or a picture of the store copied whole.
    bool groundIsPicture() const {
        return !(form_.background == "back" && PictureStore::designSize(qs(form_.background)) != design);
    }
    // Names what paintGround() draws.
    const QString& groundKey() const { return groundKey_; }
    // The form's picture or colour may have changed.
    void groundChanged() {
        const tb::Rgb c = form_.back_colour;
        groundKey_ = QStringLiteral("%1 %2.%3.%4 %5x%6")
                         .arg(qs(form_.background))
                         .arg(c.r)
                         .arg(c.g)
                         .arg(c.b)
                         .arg(width())
                         .arg(height());
        update();
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        paintGround(p);
    }
    void resizeEvent(QResizeEvent*) override { groundChanged(); }

  private:
    tb::Form& form_;
    PictureStore& store_;
    QString groundKey_;
};

void FlatControl::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (!testAttribute(Qt::WA_OpaquePaintEvent)) {
        drawLook(painter);
        return;
    }
    auto* canvas = static_cast<Canvas*>(parentWidget());
    // The ground, what lies under the control and the control itself drawn
    // in order, as the painter's clip allows.
    const auto compose = [&](QPainter& p) {
        p.translate(-pos());
        p.setClipRect(geometry());
        canvas->paintGround(p);
        for (const Under& u : under_) {
            p.save();
            p.translate(u.control->pos());
            u.control->drawLook(p);
            p.restore();
        }
        p.translate(pos());
        drawLook(p);
    };
    // Pictures over pictures are copied straight from the picture store,
    // which keeps each picture once however many places show it (the
    // reels' symbols): only looks with lettering in them are worth keeping
    // finished.
    if (looksArePictures() && canvas->groundIsPicture() &&
        std::all_of(under_.begin(), under_.end(),
                    [](const Under& u) { return u.control->looksArePictures(); })) {
        compose(painter);
        return;
    }
    const qreal dpr = devicePixelRatioF();
    QString key = lookKey() % QLatin1Char('|') % QString::number(width()) % QLatin1Char('x') %
                  QString::number(height()) % QLatin1Char('@') % QString::number(qRound(dpr * 100)) %
                  QLatin1Char('|') % canvas->groundKey();
    for (const Under& u : under_)
        key += u.offset % u.control->lookKey();
    const QPixmap* look = looks_.find(this, key);
    if (!look) {
        QPixmap pm(size() * dpr);
        pm.setDevicePixelRatio(dpr);
        QPainter p(&pm);
        compose(p);
        p.end();
        look = &looks_.insert(this, key, std::move(pm));
    }
    painter.drawPixmap(0, 0, *look);
}

// A picture box: shows a picture of the store at its own size, crisp at the
// screen's pixel ratio; a picture button reacts when the mouse button goes down.
class PictureBox : public FlatControl {
  public:
    PictureBox(PictureStore& store, QWidget* parent) : FlatControl(store.looks(), parent), store_(store) {}
    void setPicture(const QString& name) {
        if (name != picture_) {
            picture_ = name;
            lookChanged();
        }
    }
    std::function<void()> onMouseDown, onClick;

    void drawLook(QPainter& p) override {
        if (!picture_.isEmpty())
            p.drawPixmap(0, 0, store_.pixmap(picture_, size(), devicePixelRatioF()));
    }

    bool looksArePictures() const override { return true; }

  protected:
    QString describeLook() const override { return picture_; }
    void mousePressEvent(QMouseEvent* e) override {
        if (e->button() == Qt::LeftButton && onMouseDown)
            onMouseDown();
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && onClick)
            onClick();
    }

  private:
    PictureStore& store_;
    QString picture_;
};

// A label: text centred on a coloured ground, optionally bordered like a
// lamp in its bezel. Its ground colour is all a trail lamp has to show.
class LabelBox : public FlatControl {
  public:
    using FlatControl::FlatControl;
    void set(const QString& text, QColor fore, QColor back, bool border, bool centred, bool transparent) {
        if (text == text_ && fore == fore_ && back == back_ && border == border_ && centred == centred_ &&
            transparent == transparent_)
            return;
        text_ = text;
        fore_ = fore;
        back_ = back;
        border_ = border;
        centred_ = centred;
        transparent_ = transparent;
        lookChanged();
    }
    QString text() const { return text_; }

    void drawLook(QPainter& p) override {
        p.save();
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        if (border_) {
            // A lamp lens: brighter in the middle, a dark bezel round it.
            QLinearGradient g(r.topLeft(), r.bottomLeft());
            g.setColorAt(0, back_.lighter(125));
            g.setColorAt(0.5, back_);
            g.setColorAt(1, back_.darker(130));
            p.fillRect(r, g);
            p.setPen(QPen(QColor(20, 10, 10), 1.5));
            p.drawRect(r);
            p.setPen(QPen(QColor(255, 255, 255, 60), 1));
            p.drawLine(r.topLeft() + QPointF(2, 2), r.topRight() + QPointF(-2, 2));
        } else if (!transparent_) {
            p.fillRect(rect(), back_);
        }
        p.setPen(fore_);
        p.setFont(font());
        const int align = (centred_ || border_ ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter;
        // The line break that ends a typed caption opens no line on screen:
        // left in, it would lift the centred caption by half a line.
        const QString shown = text_.endsWith('\n') ? text_.chopped(1) : text_;
        p.drawText(rect(), align | Qt::TextWordWrap, shown);
        p.restore();
    }

  protected:
    QString describeLook() const override {
        return QStringLiteral("%1|%2|%3|%4%5%6|%7")
            .arg(text_, fore_.name(QColor::HexArgb), back_.name(QColor::HexArgb))
            .arg(border_)
            .arg(centred_)
            .arg(transparent_)
            .arg(font().key());
    }

  private:
    QString text_;
    QColor fore_, back_;
    bool border_ = false;
    bool centred_ = false;
    bool transparent_ = false;
};

// An outline (a marker frame), or a line when it has no height.
class FrameBox : public QWidget {
  public:
    using QWidget::QWidget;
    void setColour(QColor c) {
        if (c != colour_) {
            colour_ = c;
            update();
        }
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setPen(QPen(colour_, 2));
        if (height() <= 2)
            p.drawLine(0, 0, width(), 0);
        else
            p.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
    }

  private:
    QColor colour_;
};

// A font by the design's family and point size, at 96 dots an inch like the
// twips of the layout; a heavy family ("Arial Black") falls back to the
// heaviest sans there is.
QFont controlFont(const std::string& family, double points, bool bold, const QFont& base) {
    QFont f = base;
    if (bold)
        f.setBold(true);
    if (!family.empty()) {
        f.setFamily(qs(family));
        f.setStyleHint(family.find("Comic") != std::string::npos ? QFont::Cursive : QFont::SansSerif);
        if (family.find("Black") != std::string::npos)
            f.setWeight(QFont::Black);
    }
    if (points > 0)
        f.setPixelSize(int(points * 96 / 72 + 0.5));
    return f;
}

// Separators show only between groups that have an entry to show.
void tidySeparators(QMenu* menu) {
    QAction* pending = nullptr;
    bool entrySinceSeparator = false;
    QSet<QAction*> shown;
    for (QAction* a : menu->actions()) {
        if (a->isSeparator()) {
            if (entrySinceSeparator)
                pending = a;
            entrySinceSeparator = false;
        } else if (a->isVisible()) {
            if (pending)
                shown.insert(pending);
            pending = nullptr;
            entrySinceSeparator = true;
        }
    }
    for (QAction* a : menu->actions())
        if (a->isSeparator() && a->isVisible() != shown.contains(a))
            a->setVisible(shown.contains(a));
}

// Holds the canvas in its middle: the same size as the canvas in a window,
// the whole screen, dark round the canvas, in full screen.
class Stage : public QWidget {
  public:
    explicit Stage(QWidget* parent) : QWidget(parent) {
        QPalette pal = palette();
        pal.setColor(QPalette::Window, Qt::black);
        setPalette(pal);
        setAutoFillBackground(true);
    }
    void setCanvas(QWidget* canvas) { canvas_ = canvas; }
    QSize sizeHint() const override { return canvas_->size(); }
    void place() {
        canvas_->move((width() - canvas_->width()) / 2, (height() - canvas_->height()) / 2);
        updateGeometry();
    }

  protected:
    void resizeEvent(QResizeEvent*) override { place(); }

  private:
    QWidget* canvas_ = nullptr;
};

} // namespace

FormWindow::FormWindow(tb::Form& form, PictureStore& pictures, FormInput input, QWidget* parent)
    : QMainWindow(parent), form_(form), pictures_(pictures), input_(std::move(input)) {
    setObjectName(qs(form.name));
    auto* stage = new Stage(this);
    auto* canvas = new Canvas(form_, pictures_, stage);
    canvas->design = QSize(px(form.width), px(form.height));
    canvas_ = canvas;
    stage->setCanvas(canvas_);
    canvas_->setFixedSize(designSize());
    setCentralWidget(stage);
    baseFont_ = font();
    for (auto& c : form_.controls) {
        QWidget* w = buildControl(c);
        widgets_.insert(qs(c.name), w);
        controlWidgets_.push_back(w);
    }
    buildMenus();

    Qt::WindowFlags flags = Qt::Window;
    switch (form.frame) {
    case tb::FrameStyle::fixed:
        if (form.no_close_box)
            flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint;
        else
            flags |= Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                     Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint;
        break;
    case tb::FrameStyle::tool:
    case tb::FrameStyle::dialog:
        flags =
            Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint;
        break;
    case tb::FrameStyle::borderless:
        flags = Qt::SplashScreen | Qt::FramelessWindowHint;
        break;
    }
    // A window kept out of the task bar is a tool window of its owner, so it
    // stays above the cabinet and goes with it.
    if (!form.in_taskbar && parent && form.frame != tb::FrameStyle::borderless)
        flags = (flags & ~Qt::WindowType_Mask) | Qt::Tool;
    if (form.topmost)
        flags |= Qt::WindowStaysOnTopHint;
    setWindowFlags(flags);
    connect(qApp, &QGuiApplication::focusWindowChanged, this,
            [this](QWindow* focus) { reportActivation(focus && focus == windowHandle()); });
    sync();
    fitWindowToCanvas();
}

QSize FormWindow::designSize() const {
    return static_cast<Canvas*>(canvas_)->design;
}

QRect FormWindow::scaled(const tb::Rect& twips) const {
    // Edges are scaled, not sizes, so that neighbouring controls still meet.
    const QRect r = pxRect(twips);
    const auto z = [this](int v) { return int(std::lround(v * zoom_)); };
    return QRect(QPoint(z(r.left()), z(r.top())),
                 QPoint(z(r.left() + r.width()) - 1, z(r.top() + r.height()) - 1));
}

void FormWindow::fitWindowToCanvas() {
    if (isFullScreen())
        return;
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    centralWidget()->updateGeometry();
    adjustSize();
    setFixedSize(sizeHint());
}

void FormWindow::setZoom(double zoom) {
    if (zoom <= 0 || zoom == zoom_)
        return;
    zoom_ = zoom;
    canvas_->setFixedSize(int(std::lround(designSize().width() * zoom_)),
                          int(std::lround(designSize().height() * zoom_)));
    static_cast<Stage*>(centralWidget())->place();
    sync();
    fitWindowToCanvas();
}

void FormWindow::setFullScreen(bool on) {
    if (on == isFullScreen())
        return;
    if (on) {
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        showFullScreen();
    } else {
        showNormal();
        fitWindowToCanvas();
    }
}

void FormWindow::buildMenus() {
    if (form_.menus.empty())
        return;
    for (auto& m : form_.menus) {
        QMenu* menu = menuBar()->addMenu(qs(m.caption));
        for (auto& entry : m.entries) {
            if (entry.id == "-") {
                separators_.append(menu->addSeparator());
                entryActions_.push_back(nullptr);
                continue;
            }
            QAction* a = menu->addAction(qs(entry.caption));
            const std::string id = entry.id;
            connect(a, &QAction::triggered, this, [this, id] {
                menuChosen_ = true;
                input_.menu(id);
            });
            actions_.insert(qs(id), a);
            entryActions_.push_back(a);
        }
    }
}

QWidget* FormWindow::buildControl(tb::Control& c) {
    const std::string name = c.name;
    QWidget* w = nullptr;
    switch (c.kind) {
    case tb::ControlKind::picture: {
        auto* box = new PictureBox(pictures_, canvas_);
        box->onMouseDown = [this, name] { input_.mouseDown(name); };
        box->onClick = [this, name] { input_.click(name); };
        w = box;
        break;
    }
    case tb::ControlKind::label: {
        w = new LabelBox(pictures_.looks(), canvas_);
        break;
    }
    case tb::ControlKind::display:
        w = new LedDisplay(canvas_);
        break;
    case tb::ControlKind::textbox: {
        auto* edit = new QLineEdit(canvas_);
        connect(edit, &QLineEdit::textEdited, this, [this, name](const QString& t) {
            if (input_.textEdited)
                input_.textEdited(name, t);
        });
        w = edit;
        break;
    }
    case tb::ControlKind::frame:
        w = new FrameBox(canvas_);
        w->setAttribute(Qt::WA_TransparentForMouseEvents);
        break;
    case tb::ControlKind::button: {
        auto* button = new QPushButton(canvas_);
        connect(button, &QPushButton::clicked, this, [this, name] { input_.click(name); });
        w = button;
        break;
    }
    }
    w->setObjectName(qs(name));
    w->setAccessibleName(tbapp::accessibleName(form_.name, c));
    return w;
}

void FormWindow::syncControl(const tb::Control& c, QWidget* w) {
    QRect r = scaled(c.rect);
    if (c.kind == tb::ControlKind::frame && r.height() < 2)
        r.setHeight(2); // a separator line
    if (w->geometry() != r) {
        w->setGeometry(r);
        layoutChanged_ = true;
    }
    if (w->isVisibleTo(this) != c.visible) {
        w->setVisible(c.visible);
        layoutChanged_ = true;
    }
    if (c.kind != tb::ControlKind::picture && w->isEnabled() != c.enabled)
        w->setEnabled(c.enabled);
    {
        QFont f = controlFont(c.font, c.font_points * zoom_, c.bold, baseFont_);
        if (c.font_points <= 0 && zoom_ != 1.0 && baseFont_.pointSizeF() > 0)
            f.setPointSizeF(baseFont_.pointSizeF() * zoom_);
        if (f != w->font())
            w->setFont(f);
    }
    switch (c.kind) {
    case tb::ControlKind::picture: {
        auto* box = static_cast<PictureBox*>(w);
        box->setPicture(qs(c.picture));
        const Qt::CursorShape cursor = c.clickable && c.enabled ? Qt::PointingHandCursor : Qt::ArrowCursor;
        if (box->cursor().shape() != cursor)
            box->setCursor(cursor);
        break;
    }
    case tb::ControlKind::label: {
        static_cast<LabelBox*>(w)->set(qs(c.text), qcolour(c.fore), qcolour(c.back), c.border, c.centred,
                                       c.transparent);
        break;
    case tb::ControlKind::frame:
        static_cast<FrameBox*>(w)->setColour(qcolour(c.fore));
        break;
    }
    case tb::ControlKind::display: {
        auto* led = static_cast<LedDisplay*>(w);
        led->setText(qs(c.text));
        if (led->accessibleDescription() != qs(c.text).simplified())
            led->setAccessibleDescription(qs(c.text).simplified());
        led->setColour(qcolour(c.fore));
        led->setAlternate(c.alternate);
        break;
    }
    case tb::ControlKind::textbox: {
        auto* edit = static_cast<QLineEdit*>(w);
        if (edit->text() != qs(c.text))
            edit->setText(qs(c.text));
        // A box the player cannot type in is a caption: no frame, no ground
        // of its own, its text as plain as a label's.
        if (edit->hasFrame() != c.enabled)
            edit->setFrame(c.enabled);
        QPalette pal = edit->palette();
        pal.setColor(QPalette::Active, QPalette::Base, qcolour(c.back));
        pal.setColor(QPalette::Inactive, QPalette::Base, qcolour(c.back));
        pal.setColor(QPalette::Disabled, QPalette::Base, Qt::transparent);
        for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            pal.setColor(group, QPalette::Text, qcolour(c.fore));
        if (pal != edit->palette())
            edit->setPalette(pal);
        if (c.has_focus && !edit->hasFocus())
            edit->setFocus();
        break;
    }
    case tb::ControlKind::button:
        static_cast<QPushButton*>(w)->setText(qs(c.text));
        break;
    }
}

void FormWindow::sync() {
    if (!captionShown_ || *captionShown_ != form_.caption) {
        captionShown_ = form_.caption;
        setWindowTitle(qs(form_.caption));
        setAccessibleName(accessibleWindowName(form_));
    }
    // Most ticks change a lamp or two: the rest is left alone. A text box is
    // always brought back to the machine's text and focus.
    const bool redrawAll = drawn_.size() != form_.controls.size() || drawnZoom_ != zoom_;
    if (redrawAll) {
        drawn_.assign(form_.controls.begin(), form_.controls.end());
        drawnZoom_ = zoom_;
    }
    for (std::size_t i = 0; i < drawn_.size(); ++i) {
        const tb::Control& c = form_.controls[i];
        if (!redrawAll && c.kind != tb::ControlKind::textbox && c == drawn_[i])
            continue;
        syncControl(c, controlWidgets_[i]);
        if (!redrawAll)
            drawn_[i] = c;
    }
    if (layoutChanged_ || redrawAll)
        settleFlatControls();
    // The entries are set again when the machine changes one, and after the
    // player chooses one (the click ticks a checkable entry by itself).
    std::vector<std::uint8_t> entries;
    entries.reserve(entryActions_.size());
    for (auto& m : form_.menus)
        for (auto& entry : m.entries)
            entries.push_back(std::uint8_t(entry.checked | entry.enabled << 1 | entry.visible << 2));
    if (entries != entriesDrawn_ || menuChosen_) {
        menuChosen_ = false;
        std::vector<bool> shown;
        shown.reserve(entryActions_.size());
        std::size_t k = 0;
        for (auto& m : form_.menus)
            for (auto& entry : m.entries) {
                QAction* a = k < entryActions_.size() ? entryActions_[k] : nullptr;
                ++k;
                shown.push_back(entry.visible);
                if (a) {
                    a->setCheckable(entry.checked || a->isCheckable());
                    a->setChecked(entry.checked);
                    a->setVisible(entry.visible);
                    a->setEnabled(entry.enabled);
                }
            }
        if (shown != entriesShown_) {
            entriesShown_ = std::move(shown);
            for (QAction* m : menuBar()->actions())
                if (m->menu())
                    tidySeparators(m->menu());
        }
        entriesDrawn_ = std::move(entries);
    }
    if (form_.front_requests != frontRequests_) {
        frontRequests_ = form_.front_requests;
        raise();
        activateWindow();
    }
    if (form_.background != background_ || form_.back_colour != backColour_) {
        background_ = form_.background;
        backColour_ = form_.back_colour;
        static_cast<Canvas*>(canvas_)->groundChanged();
    }
}

// A picture or a label is opaque unless a display, a text box, a button or
// a frame lies under it.
void FormWindow::settleFlatControls() {
    layoutChanged_ = false;
    std::vector<QRect> others;       // the other kinds of control, bottom first
    std::vector<FlatControl*> flats; // the pictures and labels, bottom first
    for (QObject* o : canvas_->children()) {
        auto* w = qobject_cast<QWidget*>(o);
        if (!w || !w->isVisibleTo(this))
            continue;
        auto* flat = dynamic_cast<FlatControl*>(w);
        if (!flat) {
            others.push_back(w->geometry());
            continue;
        }
        const QRect r = flat->geometry();
        std::vector<FlatControl*> under;
        for (FlatControl* f : flats)
            if (f->geometry().intersects(r))
                under.push_back(f);
        const bool alone = std::none_of(others.begin(), others.end(),
                                        [&r](const QRect& other) { return other.intersects(r); });
        flat->settle(flatOpaque_ && alone, under);
        flats.push_back(flat);
    }
}

void FormWindow::setNote(const QString& text) {
    if (!note_) {
        // A dark strip under the cabinet, its text in the lamps' amber.
        QStatusBar* bar = statusBar();
        bar->setSizeGripEnabled(false);
        QPalette pal = bar->palette();
        pal.setColor(QPalette::Window, QColor(24, 16, 20));
        pal.setColor(QPalette::WindowText, QColor(255, 200, 60));
        bar->setPalette(pal);
        bar->setAutoFillBackground(true);
        note_ = new QLabel(bar);
        note_->setObjectName(QStringLiteral("note"));
        note_->setPalette(pal);
        note_->setAlignment(Qt::AlignCenter);
        QFont f = note_->font();
        f.setBold(true);
        note_->setFont(f);
        // The same height with or without a text.
        note_->setMinimumHeight(note_->fontMetrics().height() + 4);
        bar->addWidget(note_, 1);
        fitWindowToCanvas();
    }
    if (note_->text() != text) {
        note_->setText(text);
        note_->setAccessibleName(text);
    }
}

QString FormWindow::note() const {
    return note_ ? note_->text() : QString();
}

void FormWindow::setFlatControlsOpaque(bool on) {
    flatOpaque_ = on;
    settleFlatControls();
}

void FormWindow::closeEvent(QCloseEvent* event) {
    if (input_.closeRequested && !input_.closeRequested())
        event->ignore();
    else
        event->accept();
}

void FormWindow::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ActivationChange)
        reportActivation(QApplication::activeWindow() == this);
    QMainWindow::changeEvent(event);
}

// The machine asks whether the player is in this very window. Qt counts a
// tool window as active along with its owner and then tells it nothing when
// the player moves between the two, so the focus window is watched as well.
void FormWindow::reportActivation(bool active) {
    if (active == active_ || !input_.activation)
        return;
    active_ = active;
    input_.activation(active);
}

void FormWindow::keyPressEvent(QKeyEvent* event) {
    // Enter anywhere in a side window is the window's own business (name
    // entry submits, the About box's default button); Escape closes it.
    if (form_.name != "Main" && !keys_.contains(event->key()) &&
        (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        if (input_.enterPressed)
            input_.enterPressed({});
        return;
    }
    if (form_.name != "Main" && event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    if (auto click = clickKeys_.find(event->key()); click != clickKeys_.end()) {
        if (!event->isAutoRepeat())
            input_.click(*click);
        return;
    }
    auto it = keys_.find(event->key());
    if (it == keys_.end()) {
        QMainWindow::keyPressEvent(event);
        return;
    }
    if (!event->isAutoRepeat())
        input_.mouseDown(*it);
}

} // namespace tbapp
