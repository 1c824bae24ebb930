/*
 * Measures how long a window takes to answer typing and scrolling, judged by its repaints.
 * settle() runs one action under an application-wide PaintWatch and handles events until no
 * counted paint and no pool thread has appeared for a quiet spell. It returns the time of the last
 * paint. timeTyping() types a text into a box and then deletes it key by key; timeScrolling()
 * pages a view down as the model fetches more rows. Both report each iteration's time to the
 * benchmark and summarise the rest through percentile().
 */
#include "typing.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QScrollBar>
#include <QThreadPool>
#include <QTimer>
#include <algorithm>
#include <numeric>

namespace wbbench {

namespace {

// Letters map to their key whatever their case; only ASCII digits, space and minus have keys of
// their own, and any other character is sent as Key_unknown with its text.
int keyOf(QChar ch) {
    const QChar up = ch.toUpper();
    if (up >= u'A' && up <= u'Z')
        return Qt::Key_A + (up.unicode() - u'A');
    if (ch >= u'0' && ch <= u'9')
        return Qt::Key_0 + (ch.unicode() - u'0');
    if (ch == u' ')
        return Qt::Key_Space;
    if (ch == u'-')
        return Qt::Key_Minus;
    return Qt::Key_unknown;
}

// A key pressed and released on `box`, as the keyboard sends it.
void press(QLineEdit* box, int key, const QString& text) {
    // Sent rather than posted, so the box has handled both events before press returns.
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, text);
    QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(box, &down);
    QApplication::sendEvent(box, &up);
}

double msSince(const QElapsedTimer& t) {
    return static_cast<double>(t.nsecsElapsed()) / 1e6;
}

// Sets how long a settle waits with nothing happening before it ends: WARDBOOK_BENCH_QUIET_MS when
// it is positive, otherwise 250 ms.
int quietMs() {
    const int ms = qEnvironmentVariableIntValue("WARDBOOK_BENCH_QUIET_MS");
    return ms > 0 ? ms : 250;
}

// Whether `w` shows a list (an item view, or its viewport, header or scroll bar).
bool inList(QWidget* w) {
    for (; w; w = w->parentWidget())
        if (qobject_cast<QAbstractItemView*>(w))
            return true;
    return false;
}

// Counts the paints of one window's widgets (of every window's without one), and of one of them apart.
// With a box, only the paints a search causes count: the box's and its window's lists' (a clock label
// that a timer repaints every half second is no part of the keystroke's answer).
class PaintWatch : public QObject {
public:
    PaintWatch(QWidget* window, QWidget* box, const QElapsedTimer& timer)
        : window_(window), box_(box), timer_(timer) {
        qApp->installEventFilter(this);
    }
    ~PaintWatch() override { qApp->removeEventFilter(this); }
    int paints = 0;
    int boxPaints = 0;
    double firstBoxPaint = -1; // ms on the timer: the box's first paint, even one inside the keystroke's
                               // own handling (which waits for its list while the box is painted)

protected:
    // Returns false for every event, so the paints still happen; the filter only counts them.
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Paint && o->isWidgetType()) {
            auto* w = static_cast<QWidget*>(o);
            // Without a window, every window's paints count; with a box, only the box's paints and
            // those inside an item view count.
            if ((!window_ || w->window() == window_) && (!box_ || w == box_ || inList(w))) {
                ++paints;
                if (w == box_ && boxPaints++ == 0)
                    firstBoxPaint = msSince(timer_);
            }
        }
        return false;
    }

private:
    QWidget* window_;
    QWidget* box_;
    const QElapsedTimer& timer_;
};

// Handles events, waiting for the next one (a tick wakes the wait) when none is there.
void handleEvents() {
    QApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

double median(const QVector<double>& v) {
    return percentile(v, 0.5);
}

} // namespace

double percentile(QVector<double> v, double p) {
    if (v.isEmpty())
        return 0;
    std::sort(v.begin(), v.end());
    // Nearest rank: for 20 values at p = 0.95 the index is 0.95 * 19 + 0.5 = 18.55, so the 19th
    // smallest is returned; p = 1 gives the largest.
    const auto at = static_cast<qsizetype>(p * static_cast<double>(v.size() - 1) + 0.5);
    return v[std::clamp<qsizetype>(at, 0, v.size() - 1)];
}

double settle(QWidget* window, const std::function<void()>& action, QWidget* box, double* echo) {
    QElapsedTimer timer;
    PaintWatch watch(window, box, timer);
    QTimer tick;
    // The 2 ms tick wakes handleEvents, so the quiet check runs even when nothing else arrives.
    tick.start(2);
    // Started before the action, because the watch reads this timer at each paint.
    timer.start();
    action();
    // When no counted paint comes, the result is the time the action itself took.
    double last = msSince(timer);
    double echoAt = -1;
    int seen = 0;
    QElapsedTimer quiet;
    quiet.start();
    const int wait = quietMs();
    for (;;) {
        const double now = msSince(timer);
        if (watch.paints > seen) {
            seen = watch.paints;
            last = now;
            quiet.restart();
        }
        if (echoAt < 0 && watch.boxPaints > 0)
            echoAt = watch.firstBoxPaint;
        // Work still running on the global thread pool keeps the quiet spell from ending.
        if (QThreadPool::globalInstance()->activeThreadCount() > 0)
            quiet.restart();
        // The result is the time of the last paint, not the end of the quiet spell: paints at 5
        // and 40 ms with a 250 ms spell return 40 after roughly 290 ms.
        if (quiet.elapsed() >= wait)
            break;
        handleEvents();
    }
    if (echo)
        *echo = echoAt;
    return last;
}

void timeTyping(benchmark::State& state, QLineEdit* box, const QString& text) {
    box->setFocus();
    QWidget* window = box->window();
    const int n = static_cast<int>(text.size());
    QVector<QVector<double>> perKey(n);
    QVector<double> longKeys, shortKeys, echoes, backs, clears, cold;
    bool first = true;
    for (auto _ : state) {
        // Empties the box and lets it settle before any timing starts.
        settle(window, [&] { box->clear(); });
        double total = 0;
        for (int i = 0; i < n; ++i) {
            const QChar ch = text.at(i);
            // Stays -1 when the box does not paint during the settle.
            double echo = -1;
            const double ms = settle(
                window, [&] { press(box, keyOf(ch), QString(ch)); }, box, &echo);
            total += ms;
            // The first iteration's keystrokes go only into the cold figures, and its backspaces
            // are not kept.
            if (first) {
                cold << ms;
                continue;
            }
            // A keystroke counts as long once it makes the text at least three characters long;
            // the first two keystrokes count as short.
            perKey[i] << ms;
            (i + 1 >= 3 ? longKeys : shortKeys) << ms;
            echoes << echo;
        }
        for (int left = n; left > 0; --left) {
            double echo = -1;
            const double ms = settle(
                window, [&] { press(box, Qt::Key_Backspace, QString()); }, box, &echo);
            if (first)
                continue;
            backs << ms;
            echoes << echo;
            // The backspace that empties the box.
            if (left == 1)
                clears << ms;
        }
        // The iteration time is the sum of the keystrokes in seconds; backspaces are measured
        // separately and not included.
        state.SetIterationTime(total / 1000);
        first = false;
    }
    QStringList label;
    // Gives the median and maximum for each prefix, for example "AL:12.3/40.1".
    for (int i = 0; i < n; ++i)
        label << QStringLiteral("%1:%2/%3")
                     .arg(text.left(i + 1))
                     .arg(median(perKey[i]), 0, 'f', 1)
                     .arg(percentile(perKey[i], 1.0), 0, 'f', 1);
    state.SetLabel(label.join(QStringLiteral(" | ")).toStdString());
    state.counters["p95_ms"] = percentile(longKeys, 0.95);
    state.counters["median_ms"] = median(longKeys);
    state.counters["short_p95_ms"] = percentile(shortKeys, 0.95);
    state.counters["short_median_ms"] = median(shortKeys);
    state.counters["echo_p95_ms"] = percentile(echoes, 0.95);
    state.counters["back_p95_ms"] = percentile(backs, 0.95);
    state.counters["clear_ms"] = median(clears);
    state.counters["cold_max_ms"] = percentile(cold, 1.0);
    state.counters["cold_median_ms"] = median(cold);
}

void timeScrolling(benchmark::State& state, QAbstractItemView* grid, int target,
                   const std::function<void()>& list) {
    QVector<double> pages, firstPages, lastPages;
    QVector<double> rowsRead;
    QTimer tick;
    tick.start(2);
    for (auto _ : state) {
        settle(grid->window(), [&] {
            list();
            grid->scrollToTop();
        });
        QVector<double> these;
        QAbstractItemModel* model = grid->model();
        // Keeps paging until the model holds more than target rows or has nothing more to fetch.
        while (model->rowCount() <= target && model->canFetchMore({})) {
            const int before = model->rowCount();
            QElapsedTimer timer;
            timer.start();
            // Jumping to the bottom makes the view ask for more rows; each page waits at most 60 s
            // for the row count to change.
            grid->verticalScrollBar()->setValue(grid->verticalScrollBar()->maximum());
            while (model->rowCount() == before && model->canFetchMore({}) && timer.elapsed() < 60000)
                handleEvents();
            QApplication::processEvents(); // the rows brought painted
            these << msSince(timer);
            rowsRead << model->rowCount() - before;
        }
        state.SetIterationTime(std::accumulate(these.begin(), these.end(), 0.0) / 1000);
        pages << these;
        firstPages << these.mid(0, 10);
        // Keeps at most the first ten and the last ten pages of each iteration.
        lastPages << these.mid(std::max<qsizetype>(0, these.size() - 10));
    }
    state.counters["page_p95_ms"] = percentile(pages, 0.95);
    state.counters["page_max_ms"] = percentile(pages, 1.0);
    // Counts the pages slower than `ms`, averaged per iteration.
    const auto over = [&](double ms) {
        return static_cast<double>(
                   std::count_if(pages.begin(), pages.end(), [ms](double p) { return p > ms; })) /
               static_cast<double>(state.iterations());
    };
    state.counters["pages_over_16ms"] = over(16);
    state.counters["pages_over_50ms"] = over(50);
    state.counters["first_pages_ms"] = median(firstPages);
    state.counters["last_pages_ms"] = median(lastPages);
    state.counters["pages"] = static_cast<double>(pages.size()) / static_cast<double>(state.iterations());
    state.counters["rows_per_page"] = median(rowsRead);
}

} // namespace wbbench
