// tumblebrass-report DIR: draws the figures tumblebrass-sim --report DIR
// wrote there: the return converging with its confidence band, the
// histogram of the 10,000-game windows' returns and the share of the return
// by source, each as PNG and SVG, gathered in DIR/index.html.
//
// Runs with no display too: QT_QPA_PLATFORM=offscreen.
#include <QApplication>
#include <QFile>
#include <QGraphicsScene>
#include <QImage>
#include <QPainter>
#include <QSvgGenerator>
#include <QTextStream>
#include <QtCharts/QAreaSeries>
#include <QtCharts/QBarCategoryAxis>
#include <QtCharts/QBarSeries>
#include <QtCharts/QBarSet>
#include <QtCharts/QChart>
#include <QtCharts/QHorizontalBarSeries>
#include <QtCharts/QLineSeries>
#include <QtCharts/QValueAxis>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <vector>

namespace {

constexpr qint64 max_file_bytes = 16 * 1024 * 1024;
constexpr int max_rows = 200000;
constexpr QSize chart_size{960, 560};

struct Table {
    QString path;
    QStringList header;
    std::vector<QStringList> rows;
};

[[noreturn]] void refuse(const QString& what) {
    std::fprintf(stderr, "tumblebrass-report: %s\n", qPrintable(what));
    std::exit(1);
}

// A CSV file as the simulator writes it: a header, then rows with as many
// plain fields (no quotes, no commas inside) as the header names.
Table read_csv(const QString& dir, const char* name, const QStringList& header) {
    Table t;
    t.path = dir + "/" + name;
    QFile file(t.path);
    if (!file.open(QIODevice::ReadOnly))
        refuse(t.path + ": cannot be read");
    if (file.size() > max_file_bytes)
        refuse(t.path + ": too big for a report");
    int line_no = 0;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine(4096)).trimmed();
        ++line_no;
        if (line_no == 1) {
            t.header = line.split(',');
            if (t.header != header)
                refuse(QStringLiteral("%1 line 1: the header should be %2").arg(t.path, header.join(',')));
            continue;
        }
        if (line.isEmpty())
            continue;
        const QStringList fields = line.split(',');
        if (fields.size() != header.size())
            refuse(QStringLiteral("%1 line %2: %3 fields, not %4")
                       .arg(t.path)
                       .arg(line_no)
                       .arg(fields.size())
                       .arg(header.size()));
        if (static_cast<int>(t.rows.size()) >= max_rows)
            refuse(QStringLiteral("%1 line %2: more than %3 rows").arg(t.path).arg(line_no).arg(max_rows));
        t.rows.push_back(fields);
    }
    if (line_no == 0)
        refuse(t.path + ": empty");
    return t;
}

// A number in a field; an empty field is none where that is allowed.
std::optional<double> number(const Table& t, std::size_t row, int column, bool may_be_empty = false) {
    const QString& field = t.rows[row][column];
    if (field.isEmpty() && may_be_empty)
        return std::nullopt;
    bool ok = false;
    const double v = field.toDouble(&ok);
    if (!ok || !std::isfinite(v) || std::fabs(v) > 1e12)
        refuse(QStringLiteral("%1 line %2: \"%3\" is not a number").arg(t.path).arg(row + 2).arg(field));
    return v;
}

void save(QChart* chart, const QString& dir, const QString& name) {
    QGraphicsScene scene;
    scene.addItem(chart); // the scene owns the chart from here
    chart->setGeometry(QRectF(QPointF(0, 0), QSizeF(chart_size)));
    scene.setSceneRect(QRectF(QPointF(0, 0), QSizeF(chart_size)));

    QImage image(chart_size * 2, QImage::Format_ARGB32);
    image.setDevicePixelRatio(2);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        scene.render(&painter, QRectF(QPointF(0, 0), QSizeF(chart_size)));
    }
    if (!image.save(dir + "/" + name + ".png"))
        refuse(dir + "/" + name + ".png: cannot be written");

    QSvgGenerator svg;
    svg.setFileName(dir + "/" + name + ".svg");
    svg.setSize(chart_size);
    svg.setViewBox(QRect(QPoint(0, 0), chart_size));
    svg.setTitle(chart->title());
    {
        QPainter painter;
        if (!painter.begin(&svg))
            refuse(dir + "/" + name + ".svg: cannot be written");
        scene.render(&painter, QRectF(QPointF(0, 0), QSizeF(chart_size)));
    }
}

QChart* convergence_chart(const Table& t) {
    auto* chart = new QChart;
    chart->setTitle("Return to player as the games are played");
    auto* line = new QLineSeries;
    line->setName("return");
    auto* low = new QLineSeries;
    auto* high = new QLineSeries;
    double lo = 1e9, hi = -1e9, games = 0;
    for (std::size_t r = 0; r < t.rows.size(); ++r)
        games = std::max(games, *number(t, r, 0));
    // The scale fits the last 95 % of the games: the first few windows swing too widely to show.
    const double from = games / 20;
    for (std::size_t r = 0; r < t.rows.size(); ++r) {
        const double g = *number(t, r, 0);
        const double ret = *number(t, r, 1);
        line->append(g, ret);
        const auto a = number(t, r, 2, true), b = number(t, r, 3, true);
        if (a && b) {
            low->append(g, *a);
            high->append(g, *b);
        }
        if (g >= from) {
            lo = std::min({lo, ret, a.value_or(ret)});
            hi = std::max({hi, ret, b.value_or(ret)});
        }
    }
    if (low->count() > 0) {
        auto* band = new QAreaSeries(high, low);
        band->setName("95 % confidence");
        band->setColor(QColor(120, 160, 230, 110));
        band->setBorderColor(QColor(120, 160, 230));
        chart->addSeries(band);
    } else {
        delete low;
        delete high;
    }
    line->setColor(QColor(150, 20, 20));
    chart->addSeries(line);
    auto* x = new QValueAxis;
    x->setTitleText("games");
    x->setLabelFormat("%.0f");
    x->setRange(0, std::max(1.0, games));
    auto* y = new QValueAxis;
    y->setTitleText("return, % of stakes");
    const double span = std::max(1.0, hi - lo);
    y->setRange(std::max(0.0, lo - span * 0.5), hi + span * 0.5);
    y->applyNiceNumbers();
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    for (QAbstractSeries* s : chart->series()) {
        s->attachAxis(x);
        s->attachAxis(y);
    }
    return chart;
}

QChart* histogram_chart(const Table& t) {
    auto* chart = new QChart;
    chart->setTitle("Return of each 10,000-game window");
    std::vector<double> returns;
    for (std::size_t r = 0; r < t.rows.size(); ++r)
        returns.push_back(*number(t, r, 3));
    QStringList labels;
    auto* set = new QBarSet("windows");
    if (!returns.empty()) {
        // Bins one percentage point wide, from the lowest window to the highest.
        const int first = static_cast<int>(std::floor(*std::min_element(returns.begin(), returns.end())));
        const int last = static_cast<int>(std::floor(*std::max_element(returns.begin(), returns.end())));
        std::vector<int> counts(static_cast<std::size_t>(last - first + 1));
        for (double v : returns)
            ++counts[static_cast<std::size_t>(static_cast<int>(std::floor(v)) - first)];
        for (int b = first; b <= last; ++b) {
            labels << QString::number(b);
            *set << counts[static_cast<std::size_t>(b - first)];
        }
    }
    auto* series = new QBarSeries;
    series->append(set);
    series->setBarWidth(1.0);
    chart->addSeries(series);
    auto* x = new QBarCategoryAxis;
    x->append(labels);
    x->setTitleText("return, % of stakes (from)");
    auto* y = new QValueAxis;
    y->setTitleText("windows");
    y->setLabelFormat("%.0f");
    double most = 1;
    for (int i = 0; i < set->count(); ++i)
        most = std::max(most, set->at(i));
    y->setRange(0, most);
    if (most <= 10)
        y->setTickCount(static_cast<int>(most) + 1);
    else
        y->applyNiceNumbers();
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    series->attachAxis(x);
    series->attachAxis(y);
    chart->legend()->hide();
    return chart;
}

QChart* sources_chart(const Table& t) {
    auto* chart = new QChart;
    chart->setTitle("Where the return comes from, % of stakes");
    std::vector<std::pair<double, QString>> parts;
    for (std::size_t r = 0; r < t.rows.size(); ++r) {
        const double v = *number(t, r, 1);
        if (v != 0)
            parts.emplace_back(v, t.rows[r][0]);
    }
    std::sort(parts.begin(), parts.end());
    auto* set = new QBarSet("share");
    QStringList labels;
    double lo = 0, hi = 1;
    for (const auto& [v, name] : parts) {
        *set << v;
        labels << name;
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    auto* series = new QHorizontalBarSeries;
    series->append(set);
    chart->addSeries(series);
    auto* y = new QBarCategoryAxis;
    y->append(labels);
    y->setTruncateLabels(false);
    auto* x = new QValueAxis;
    x->setTitleText("points of return");
    x->setRange(std::floor(lo), std::ceil(hi));
    x->applyNiceNumbers();
    chart->addAxis(y, Qt::AlignLeft);
    chart->addAxis(x, Qt::AlignBottom);
    series->attachAxis(x);
    series->attachAxis(y);
    chart->legend()->hide();
    return chart;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fputs("usage: tumblebrass-report DIR  (DIR written by tumblebrass-sim --report DIR)\n", stderr);
        return 2;
    }
    const QString dir = QString::fromLocal8Bit(argv[1]);
    const Table summary = read_csv(dir, "summary.csv", {"figure", "value"});
    const Table convergence =
        read_csv(dir, "convergence.csv", {"games", "return_percent", "ci95_low", "ci95_high"});
    const Table windows =
        read_csv(dir, "windows.csv", {"window", "first_game", "last_game", "return_percent"});
    const Table sources = read_csv(dir, "sources.csv", {"source", "return_percent", "net_paid"});

    save(convergence_chart(convergence), dir, "convergence");
    save(histogram_chart(windows), dir, "windows");
    save(sources_chart(sources), dir, "sources");

    QFile page(dir + "/index.html");
    if (!page.open(QIODevice::WriteOnly | QIODevice::Truncate))
        refuse(page.fileName() + ": cannot be written");
    QTextStream out(&page);
    out << "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">"
           "<title>Tumblebrass: the machine's return</title></head><body>\n"
           "<h1>Tumblebrass: the machine's return</h1>\n";
    for (const char* chart : {"convergence", "windows", "sources"})
        out << "<p><img src=\"" << chart << ".png\" width=\"" << chart_size.width() << "\" alt=\"" << chart
            << "\"><br><a href=\"" << chart << ".svg\">" << chart << ".svg</a></p>\n";
    out << "<h2>Figures</h2>\n<table>\n";
    for (const QStringList& row : summary.rows)
        out << "<tr><td>" << row[0].toHtmlEscaped() << "</td><td>" << row[1].toHtmlEscaped()
            << "</td></tr>\n";
    out << "</table>\n</body></html>\n";
    out.flush();
    if (page.error() != QFileDevice::NoError)
        refuse(page.fileName() + ": cannot be written");
    return 0;
}
