// return_window.cpp: the figures, and a bar chart of the three returns.
#include "return_window.h"

#include "engine.h"
#include "windows/return_figures.h"

#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <QtCharts/QBarCategoryAxis>
#include <QtCharts/QBarSeries>
#include <QtCharts/QBarSet>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QValueAxis>
#include <algorithm>
#include <cmath>

namespace tbapp {

namespace {

// Upper bound, 64 KiB, on how much of the built-in figures resource is read.
constexpr qsizetype largestFigures = 64 * 1024;

QString qs(const std::string& s) {
    return QString::fromStdString(s);
}

// Sets the label only when its text differs, so a refresh that changes nothing leaves the label as
// it is; this is how refresh redraws only what changed.
void setText(QLabel* label, const QString& text) {
    if (label->text() != text)
        label->setText(text);
}

} // namespace

const tb::MeasuredReturn& builtInReturn() {
    // A function-local static, built by the lambda on the first call and shared by every later
    // call; a failed open is not retried.
    static const tb::MeasuredReturn measured = [] {
        QFile f(QStringLiteral(":/return/figures.txt"));
        // Without the resource, the result carries only an error text, and the window shows
        // whatever tb::return_figures makes of that.
        if (!f.open(QIODevice::ReadOnly)) {
            tb::MeasuredReturn none;
            none.error = "this build carries no measured return";
            return none;
        }
        // Reads at most one byte past the limit, so the text passed on is longer than
        // largestFigures exactly when the resource is.
        return tb::read_measured_return(f.read(largestFigures + 1).toStdString());
    }();
    return measured;
}

ReturnWindow::ReturnWindow(const tb::Engine& engine, QWidget* owner)
    : QWidget(owner, Qt::Tool), engine_(engine) {
    setObjectName(QStringLiteral("ReturnToPlayer"));
    setWindowTitle(tr("Return to Player"));
    // Closing, whether by the Close button or by Escape, deletes the window.
    setAttribute(Qt::WA_DeleteOnClose);
    setFocusPolicy(Qt::StrongFocus); // the keyboard comes here when it opens
    QPalette pal = palette();
    const QColor ground(tb::side_window_colour.r, tb::side_window_colour.g, tb::side_window_colour.b);
    pal.setColor(QPalette::Window, ground);
    setPalette(pal);
    setAutoFillBackground(true);

    auto* layout = new QVBoxLayout(this);
    auto* heading = new QLabel(tr("Return to Player"), this);
    QFont big = heading->font();
    big.setFamily(QStringLiteral("Arial Black"));
    big.setWeight(QFont::Black);
    big.setPixelSize(21);
    heading->setFont(big);
    heading->setAlignment(Qt::AlignHCenter);
    layout->addWidget(heading);

    bars_ = new QBarSet(tr("Return"));
    // Three zero bars, in the category order below (this build, session, overall), so refresh can
    // replace them by index 0 to 2.
    bars_->append({0, 0, 0});
    bars_->setColor(QColor(200, 30, 30));
    bars_->setLabelColor(Qt::black);
    auto* series = new QBarSeries;
    series->append(bars_);
    series->setLabelsVisible(true);
    series->setLabelsFormat(QStringLiteral("@value %"));
    series->setLabelsPosition(QAbstractBarSeries::LabelsOutsideEnd);
    series->setLabelsPrecision(4);
    auto* chart = new QChart;
    chart->addSeries(series);
    chart->legend()->hide();
    chart->setBackgroundBrush(ground.lighter(112));
    auto* categories = new QBarCategoryAxis;
    categories->append({tr("This build"), tr("Session"), tr("Overall")});
    chart->addAxis(categories, Qt::AlignBottom);
    series->attachAxis(categories);
    percent_ = new QValueAxis;
    // With 7 ticks, 0 to 120 gives a tick every 20 per cent; refresh may raise the top.
    percent_->setRange(0, 120);
    percent_->setTickCount(7);
    percent_->setLabelFormat(QStringLiteral("%d %"));
    chart->addAxis(percent_, Qt::AlignLeft);
    series->attachAxis(percent_);
    auto* view = new QChartView(chart, this);
    view->setObjectName(QStringLiteral("chart"));
    view->setRenderHint(QPainter::Antialiasing);
    view->setMinimumSize(460, 300);
    layout->addWidget(view);

    // Loops over the addresses of the member pointers so that each new label is stored in its
    // member.
    for (QLabel** label : {&measured_, &session_, &overall_}) {
        *label = new QLabel(this);
        (*label)->setWordWrap(true);
        layout->addWidget(*label);
    }
    measured_->setObjectName(QStringLiteral("measured"));
    session_->setObjectName(QStringLiteral("session"));
    overall_->setObjectName(QStringLiteral("overall"));

    auto* close = new QPushButton(tr("Close"), this);
    close->setDefault(true);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    layout->addWidget(close, 0, Qt::AlignHCenter);
    // Fills in the figures at once, so the window never shows the zero bars.
    refresh();
}

void ReturnWindow::refresh() {
    // Builds the figures again from the engine's current state on every call.
    const tb::ReturnFigures f = tb::return_figures(engine_, builtInReturn());
    setText(measured_, qs(f.measured_text));
    setText(session_, qs(f.session_text));
    setText(overall_, qs(f.overall_text));
    const double bars[] = {f.measured, f.session, f.overall};
    // Replaces only the bars whose value changed.
    for (int i = 0; i < 3; ++i)
        if (bars_->at(i) != bars[i])
            bars_->replace(i, bars[i]);
    // 120 % unless a bar stands higher (a lucky first play), with room for its label.
    double top = 120;
    // For example, a bar at 131 gives ceil(6.55) * 20 + 20 = 160. A bar at 100 gives 120, so the
    // top stays 120. A bar at exactly 120 gives 140, which leaves room for its label.
    for (int i = 0; i < 3; ++i)
        top = std::max(top, std::ceil(bars_->at(i) / 20) * 20 + 20);
    if (percent_->max() != top)
        percent_->setRange(0, top);
}

void ReturnWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    // All other keys go to QWidget's own handling.
    QWidget::keyPressEvent(event);
}

} // namespace tbapp
