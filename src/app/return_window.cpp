// return_window.cpp: the figures, and a bar chart of the three returns.
#include "return_window.h"

#include "core/money_format.h"
#include "engine.h"

#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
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

constexpr qsizetype largestFigures = 64 * 1024;
constexpr int mostLines = 1000;

QString qs(const std::string& s) {
    return QString::fromStdString(s);
}

// Paid as a share of staked; nothing staked returns nothing.
double returnPercent(tb::Pence staked, tb::Pence paid) {
    return staked > tb::Pence{}
               ? static_cast<double>(paid.count()) / static_cast<double>(staked.count()) * 100
               : 0;
}

QString percentText(double p) {
    return QLocale::system().toString(p, 'f', 2) + QStringLiteral(" %");
}

void setText(QLabel* label, const QString& text) {
    if (label->text() != text)
        label->setText(text);
}

} // namespace

MeasuredReturn parseMeasuredReturn(const QByteArray& text) {
    MeasuredReturn r;
    const auto fail = [&r](int line, const QString& why) {
        r.error = QStringLiteral("measured return, line %1: %2").arg(line).arg(why);
        return r;
    };
    if (text.size() > largestFigures)
        return fail(0, QStringLiteral("more than %1 bytes").arg(largestFigures));
    const QList<QByteArray> lines = text.split('\n');
    if (lines.size() > mostLines)
        return fail(mostLines + 1, QStringLiteral("more than %1 lines").arg(mostLines));
    bool havePercent = false, haveGames = false;
    for (int i = 0; i < lines.size(); ++i) {
        const QByteArray line = lines[i].trimmed();
        if (line.isEmpty())
            continue;
        const qsizetype colon = line.indexOf(": ");
        if (colon <= 0)
            return fail(i + 1, QStringLiteral("not a \"key: value\" line"));
        const QByteArray key = line.left(colon), value = line.mid(colon + 2).trimmed();
        bool ok = false;
        if (key == "return_percent") {
            const double p = value.toDouble(&ok);
            if (!ok || !std::isfinite(p) || p < 0 || p > 1000)
                return fail(i + 1, QStringLiteral("return_percent is not a percentage from 0 to 1000"));
            r.percent = p;
            havePercent = true;
        } else if (key == "games") {
            const qlonglong g = value.toLongLong(&ok);
            if (!ok || g < 1 || g > 1'000'000'000'000LL)
                return fail(i + 1, QStringLiteral("games is not a count from 1 to 10^12"));
            r.games = g;
            haveGames = true;
        }
    }
    if (!havePercent || !haveGames)
        return fail(lines.size(), QStringLiteral("no return_percent or no games"));
    return r;
}

const MeasuredReturn& builtInReturn() {
    static const MeasuredReturn measured = [] {
        QFile f(QStringLiteral(":/return/figures.txt"));
        if (!f.open(QIODevice::ReadOnly)) {
            MeasuredReturn none;
            none.error = QStringLiteral("this build carries no measured return");
            return none;
        }
        return parseMeasuredReturn(f.read(largestFigures + 1));
    }();
    return measured;
}

ReturnWindow::ReturnWindow(const tb::Engine& engine, QWidget* owner)
    : QWidget(owner, Qt::Tool), engine_(engine) {
    setObjectName(QStringLiteral("ReturnToPlayer"));
    setWindowTitle(tr("Return to Player"));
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

    for (QLabel** label : {&measured_, &session_, &overall_}) {
        *label = new QLabel(this);
        (*label)->setWordWrap(true);
        layout->addWidget(*label);
    }
    measured_->setObjectName(QStringLiteral("measured"));
    session_->setObjectName(QStringLiteral("session"));
    overall_->setObjectName(QStringLiteral("overall"));

    const MeasuredReturn& m = builtInReturn();
    if (m.error.isEmpty()) {
        measured_->setText(tr("This build returns %1 of the stakes, as its simulator measured over %2 games.")
                               .arg(percentText(m.percent), QLocale::system().toString(qlonglong(m.games))));
        bars_->replace(0, m.percent);
    } else {
        measured_->setText(tr("This build's return is unknown: %1.").arg(m.error));
    }
    auto* close = new QPushButton(tr("Close"), this);
    close->setDefault(true);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    layout->addWidget(close, 0, Qt::AlignHCenter);
    refresh();
}

void ReturnWindow::refresh() {
    const char point = engine_.decimal_point;
    const tb::Money::Session& s = engine_.money.session();
    const tb::MachineState& m = engine_.m;
    const double session = returnPercent(s.staked, s.paid),
                 overall = returnPercent(m.total_staked, m.total_paid);
    setText(session_, s.staked > tb::Pence{} ? tr("Your session: staked %1, paid %2: %3.")
                                                   .arg(qs(tb::currency(s.staked, point)),
                                                        qs(tb::currency(s.paid, point)), percentText(session))
                                             : tr("Your session: no paid plays yet."));
    setText(overall_,
            tr("This machine overall, since its statistics were last reset: staked %1, paid %2: %3.")
                .arg(qs(tb::currency(m.total_staked, point)), qs(tb::currency(m.total_paid, point)),
                     percentText(overall)));
    for (int i : {1, 2}) {
        const double v = i == 1 ? session : overall;
        if (bars_->at(i) != v)
            bars_->replace(i, v);
    }
    // 120 % unless a bar stands higher (a lucky first play), with room for its label.
    double top = 120;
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
    QWidget::keyPressEvent(event);
}

} // namespace tbapp
