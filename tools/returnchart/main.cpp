// tumblebrass-report DIR: draws the figures tumblebrass-sim --report DIR
// wrote there: the return converging with its confidence band, the
// histogram of the 10,000-game windows' returns and the share of the return
// by source, each as PNG and SVG, gathered in DIR/index.html.
//
// Needs no display: it draws offscreen unless QT_QPA_PLATFORM says otherwise.
#include <QApplication>
#include <QFile>
#include <QGraphicsScene>
#include <QHash>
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
#include <variant>
#include <vector>

namespace {

// max_file_bytes and max_rows bound how much of one CSV file is taken. chart_size is each figure's
// size in logical pixels.
constexpr qint64 max_file_bytes = 16 * 1024 * 1024;
constexpr int max_rows = 200000;
constexpr QSize chart_size{960, 560};

// rows hold only the data lines; the header is kept apart.
struct Table {
    QString path;
    QStringList header;
    std::vector<QStringList> rows;
};

// Every failure after argument parsing ends here with exit status 1, whether a file could not be
// read or written or its content was wrong.
[[noreturn]] void refuse(const QString& what) {
    std::fprintf(stderr, "tumblebrass-report: %s\n", qPrintable(what));
    std::exit(1);
}

// A CSV file as the simulator writes it: a header, then rows with as many
// plain fields (no quotes, no commas inside) as the header names.
Table read_csv(const QString& dir, const char* name, const QStringList& header) {
    // The first line must equal the expected header exactly, blank lines are skipped, and every
    // other line must have as many fields as the header. line_no counts every line read, blank
    // ones included, so messages name the file's own line. A file with no lines is refused; a file
    // with only a header yields no rows. Each readLine call takes at most 4096 bytes.
    Table t;
    t.path = dir + "/" + name;
    QFile file(t.path);
    if (!file.open(QIODevice::ReadOnly))
        refuse(t.path + ": cannot be read");
    // The size check runs after the open, so a file that cannot be read is reported as such first.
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

// Hands the chart to a local scene, which owns it and destroys it when save returns, so callers
// must not touch the chart afterwards. The scene is rendered twice: to a PNG at twice the pixel
// density and to an SVG at chart_size.
void save(QChart* chart, const QString& dir, const QString& name) {
    QGraphicsScene scene;
    scene.addItem(chart); // the scene owns the chart from here
    chart->setGeometry(QRectF(QPointF(0, 0), QSizeF(chart_size)));
    scene.setSceneRect(QRectF(QPointF(0, 0), QSizeF(chart_size)));

    // The image is 1920×1120 pixels with a device pixel ratio of 2, so the scene is drawn in
    // 960×560 coordinates.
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
        // A failed begin means the SVG cannot be written. The painter ends at the close of the
        // scope, which finishes the file.
        QPainter painter;
        if (!painter.begin(&svg))
            refuse(dir + "/" + name + ".svg: cannot be written");
        scene.render(&painter, QRectF(QPointF(0, 0), QSizeF(chart_size)));
    }
}

// Columns are games, return, and the lower and upper 95 % bounds. A first pass finds the largest
// game count; a second adds the points and finds the y range from rows with at least a twentieth
// of the games. For example, 200,000 games start the range at 10,000.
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
        // The band only gets a point where both bounds are present.
        if (a && b) {
            low->append(g, *a);
            high->append(g, *b);
        }
        if (g >= from) {
            // A row without bounds widens the range only by its own return.
            lo = std::min({lo, ret, a.value_or(ret)});
            hi = std::max({hi, ret, b.value_or(ret)});
        }
    }
    // The area series takes the two bound lines. When there is no band they are never added to the
    // chart, so nothing else owns them and they are deleted here.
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
    // The range is at least one point wide, padded by half of that on each side and never below 0.
    // For example, lo = 95 and hi = 97 give a span of 2 and a range of 94 to 98 before nice
    // numbers round it.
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
    // most starts at 1 so an empty histogram still has a range. Up to 10, one tick per count keeps
    // the labels whole: most = 4 gives five ticks, 0 to 4.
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

// Column 2 is return_percent and column 1 the display name. Sources with a zero share are dropped,
// the rest are sorted ascending by share and then by name.
QChart* sources_chart(const Table& t) {
    auto* chart = new QChart;
    chart->setTitle("Where the return comes from, % of stakes");
    std::vector<std::pair<double, QString>> parts;
    for (std::size_t r = 0; r < t.rows.size(); ++r) {
        const double v = *number(t, r, 2);
        if (v != 0)
            parts.emplace_back(v, t.rows[r][1]); // the name the player knows
    }
    std::sort(parts.begin(), parts.end());
    auto* set = new QBarSet("share");
    QStringList labels;
    // The x range always covers 0 to 1 and widens to whole numbers around the shares; for example,
    // shares of -0.3 and 42.7 give -1 to 43.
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

constexpr const char* usage = "usage: tumblebrass-report DIR\n"
                              "       tumblebrass-report --help | --version\n";

constexpr const char* help_text =
    "Draws the machine's return from the CSV files that tumblebrass-sim --report DIR\n"
    "wrote into DIR: the return converging with its confidence band, the returns of\n"
    "the 10,000-game windows and the share of each source, as PNG and SVG, gathered\n"
    "in DIR/index.html. Needs no display.\n"
    "\n"
    "Options:\n"
    "  -h, --help     this text\n"
    "  -v, --version  the version\n"
    "\n"
    "Exit status: 0 drawn, 1 a file could not be read or written, 2 bad arguments.\n";

// The one folder to draw, or the exit status when there is nothing to draw.
std::variant<QString, int> folder_from(int argc, char** argv) {
    QStringList folders;
    bool options_end = false;
    for (int i = 1; i < argc; ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        if (!options_end && (arg == "--help" || arg == "-h")) {
            std::fputs(usage, stdout);
            std::fputs(help_text, stdout);
            return 0;
        }
        if (!options_end && (arg == "--version" || arg == "-v")) {
            std::puts("tumblebrass-report " TB_VERSION);
            return 0;
        }
        if (!options_end && arg == "--") {
            options_end = true;
        } else if (!options_end && arg.startsWith('-') && arg.size() > 1) {
            std::fprintf(stderr, "tumblebrass-report: unknown option %s\n%s", argv[i], usage);
            return 2;
        } else {
            folders << arg;
        }
    }
    if (folders.size() != 1) {
        std::fprintf(stderr, "tumblebrass-report: %s\n%s",
                     folders.isEmpty() ? "which folder? Name the one tumblebrass-sim --report wrote"
                                       : "one folder at a time",
                     usage);
        return 2;
    }
    if (folders[0].isEmpty()) {
        std::fprintf(stderr, "tumblebrass-report: the folder's name is empty\n%s", usage);
        return 2;
    }
    return folders[0];
}

} // namespace

// Arguments are parsed before Qt starts, so --help and --version work without it. Charts are
// graphics widgets and need a QApplication.
int main(int argc, char** argv) {
    const auto folder = folder_from(argc, argv);
    if (const int* status = std::get_if<int>(&folder))
        return *status;
    // It draws into files and shows nothing: no display is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString dir = std::get<QString>(folder);
    // All four files are read and checked before anything is drawn, so a bad file leaves no new
    // figures behind.
    const Table summary = read_csv(dir, "summary.csv", {"figure", "value"});
    const Table convergence =
        read_csv(dir, "convergence.csv", {"games", "return_percent", "ci95_low", "ci95_high"});
    const Table windows =
        read_csv(dir, "windows.csv", {"window", "first_game", "last_game", "return_percent"});
    const Table sources = read_csv(dir, "sources.csv", {"source", "name", "return_percent", "net_paid"});
    // The figures of each source go by the name the player knows it by.
    QHash<QString, QString> figure_titles;
    for (const QStringList& row : sources.rows) {
        const QString& id = row[0];
        const QString& title = row[1];
        const QString base = id.startsWith("feature_") ? id.mid(8) : id;
        figure_titles.insert(QStringLiteral("return_from_") + id,
                             QStringLiteral("Return from %1").arg(title));
        figure_titles.insert(base + QStringLiteral("_played"), QStringLiteral("%1: times played").arg(title));
        figure_titles.insert(base + QStringLiteral("_average_paid"),
                             QStringLiteral("%1: average paid").arg(title));
    }

    // Each save takes ownership of the chart it is given.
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
    // The image is shown at 960 wide while the PNG holds twice that, so it stays sharp on dense
    // screens.
    for (const char* chart : {"convergence", "windows", "sources"})
        out << "<p><img src=\"" << chart << ".png\" width=\"" << chart_size.width() << "\" alt=\"" << chart
            << "\"><br><a href=\"" << chart << ".svg\">" << chart << ".svg</a></p>\n";
    out << "<h2>Where the return comes from</h2>\n<table>\n"
           "<tr><th>Source</th><th>% of stakes</th><th>Net paid</th></tr>\n";
    // Cells come straight from the CSV, so they are escaped before going into the page.
    for (const QStringList& row : sources.rows)
        out << "<tr><td>" << row[1].toHtmlEscaped() << "</td><td>" << row[2].toHtmlEscaped() << "</td><td>"
            << row[3].toHtmlEscaped() << "</td></tr>\n";
    out << "</table>\n<h2>Figures</h2>\n<table>\n";
    for (const QStringList& row : summary.rows) {
        // A figure with no title of its own is listed under its id.
        const QString figure = figure_titles.value(row[0], row[0]);
        out << "<tr><td>" << figure.toHtmlEscaped() << "</td><td>" << row[1].toHtmlEscaped()
            << "</td></tr>\n";
    }
    out << "</table>\n</body></html>\n";
    // Flushing first means a failed write shows up in error() and ends with status 1.
    out.flush();
    if (page.error() != QFileDevice::NoError)
        refuse(page.fileName() + ": cannot be written");
    return 0;
}
