/*
 * Generates the benchmarks' names, phone numbers and addresses from a seeded generator, and writes
 * rows in batches. Ranked turns each name list into cumulative weights once, at static
 * initialisation, and Names draws from them. A counter shared by next() and woman() places the
 * rare names at fixed positions in every 20,000 draws without touching the generator. numbers()
 * and shuffled() produce key orders. insertRows prepares one multi-row INSERT, reuses it for every
 * full batch, and commits every Committed rows.
 */
#include "names.h"

#include "benchdb.h"

#include <QSqlQuery>
#include <algorithm>
#include <cmath>
#include <iterator>

namespace wbbench {

namespace {

const char* const Men[] = {"ALI",    "AHMED",  "HASSAN",  "HUSSAIN", "USMAN",  "BILAL",  "OMAR",  "HAMZA",
                           "IMRAN",  "FAISAL", "TARIQ",   "ASIF",    "KAMRAN", "ZAHID",  "SAJID", "NAVEED",
                           "ARSHAD", "JAVED",  "RASHID",  "SHAHID",  "WAQAS",  "ADNAN",  "FAHAD", "SALMAN",
                           "YASIR",  "ZUBAIR", "KHALID",  "NADEEM",  "AAMIR",  "IRFAN",  "JOSÉ",  "ABDUL",
                           "SAEED",  "RIZWAN", "SHAKEEL", "TAHIR",   "WASEEM", "YOUSAF", "ZAFAR", "IQBAL"};
const char* const Women[] = {"FATIMA",  "AYESHA", "SARA",   "ZARA",     "HINA",    "NIDA",   "SANA",  "AMNA",
                             "MARIA",   "RABIA",  "IQRA",   "ZAINAB",   "KHADIJA", "MARYAM", "SADIA", "SAIMA",
                             "BUSHRA",  "NAILA",  "SHAZIA", "UZMA",     "NOREEN",  "FARAH",  "HUMA",  "ASMA",
                             "MEHWISH", "SOBIA",  "TAHIRA", "RUKHSANA", "NASREEN", "PARVEEN"};
const char* const Surnames[] = {
    "AHMED",  "ALI",   "HUSSAIN", "SHAH",   "MALIK",  "QURESHI",  "BUTT",   "CHAUDHRY", "SHEIKH",   "MIRZA",
    "RAJA",   "AWAN",  "ABBASI",  "BHATTI", "DAR",    "GILL",     "HASHMI", "IQBAL",    "JAVED",    "KHOKHAR",
    "LODHI",  "MEMON", "NAQVI",   "RANA",   "RAZA",   "SIDDIQUI", "SIAL",   "TAREEN",   "WARRAICH", "ZAIDI",
    "MÜLLER", "ÑÚÑEZ", "ANSARI",  "BAIG",   "CHEEMA", "DURRANI",  "FAROOQ", "GONDAL",   "JATOI",    "KAZMI"};

// The tail of rare words: a man's or a woman's first name, and a surname, of no one else.
const char* const RareMen[] = {
    "ARBAB",      "BEHRAM",  "DILAWAR", "GHAZANFAR", "HAMAYUN", "JEHANZEB", "KHURRAM", "LUQMAN", "MANZOOR",
    "NAUROZ",     "PERVAIZ", "QAISER",  "RAHEEL",    "SHAMROZ", "TAIMUR",   "UBAID",   "WALEED", "YAWAR",
    "ZULQARNAIN", "AFTAB",   "BABAR",   "DANISH",    "EJAZ",    "FARRUKH",  "GOHAR"};
const char* const RareWomen[] = {
    "ANEELA", "BENAZIR", "DURDANA", "FEROZA",  "GULALAI", "HUMERA",     "IFFAT",      "JAMEELA", "KAUSAR",
    "LUBNA",  "MALEEHA", "NARGIS",  "PARIZAD", "QUDSIA",  "ROSHAN",     "SHEHERBANO", "TEHMINA", "ULFAT",
    "WAJIHA", "YASMEEN", "ZUBAIDA", "AFSHAN",  "BILQEES", "DARAKHSHAN", "FEHMIDA"};
const char* const RareSurnames[] = {"TALPUR", "JOKHIO"};
// k from 0 to 49 covers the 25 men's first names, each paired with both surnames; k from 50 to 99
// covers the women's.
constexpr int RareNames = 2 * 25 * 2;  // men's and women's first names, two surnames each
constexpr long long RareEvery = 20000; // each rare name once in this many names
// A surname is KHAN with chance 0.15, a man's name starts with MUHAMMAD with chance 0.45, and a
// name is a man's with chance 0.55.
constexpr double Khan = 0.15, Muhammad = 0.45, Men_ = 0.55;

// Picks from `list` with weights falling as 1 / rank^`skew`.
template <size_t N> class Ranked {
public:
    // upTo_[i] is the chance of drawing one of the first i + 1 names. With three names and skew 1,
    // the weights 1, 1/2 and 1/3 sum to 1.833 and give 0.545, 0.818 and 1.
    Ranked(const char* const (&list)[N], double skew) : list_(list) {
        double total = 0;
        for (size_t i = 0; i < N; ++i)
            total += 1 / std::pow(static_cast<double>(i + 1), skew);
        double sum = 0;
        for (size_t i = 0; i < N; ++i) {
            sum += 1 / std::pow(static_cast<double>(i + 1), skew) / total;
            upTo_[i] = sum;
        }
        // Rounding may leave the last sum just below 1; setting it to 1 keeps lower_bound from
        // running past the list.
        upTo_[N - 1] = 1;
    }
    QString operator()(std::mt19937& r) const {
        const double at = std::uniform_real_distribution<double>(0, 1)(r);
        // The first cumulative value not below the draw picks the name; with the sums above, a
        // draw of 0.6 picks the second name.
        return QString::fromUtf8(list_[std::lower_bound(upTo_, upTo_ + N, at) - upTo_]);
    }

private:
    // Refers to the array itself, so the array must outlive the object; every list used here is at
    // namespace scope.
    const char* const (&list_)[N];
    double upTo_[N] = {};
};

// First names fall steeply with their rank, surnames less so (a family name is shared more evenly).
const Ranked<std::size(Men)> menByRank(Men, 1.0);
const Ranked<std::size(Women)> womenByRank(Women, 1.0);
const Ranked<std::size(Surnames)> surnamesByRank(Surnames, 0.6);

// k = 7 gives RareMen[3] with RareSurnames[1], and k = 53 gives RareWomen[1] with RareSurnames[1];
// k must be below 100.
QString rare(long long k) {
    const char* first = k < 50 ? RareMen[k / 2] : RareWomen[(k - 50) / 2];
    return QStringLiteral("%1 %2").arg(QString::fromUtf8(first), QString::fromUtf8(RareSurnames[k % 2]));
}

template <class T, size_t N> const char* pick(std::mt19937& r, T (&list)[N]) {
    return list[std::uniform_int_distribution<size_t>(0, N - 1)(r)];
}

} // namespace

QString Names::surname() {
    return std::uniform_real_distribution<double>(0, 1)(random_) < Khan ? QStringLiteral("KHAN")
                                                                        : surnamesByRank(random_);
}

QString Names::next(bool* male) {
    // The first 100 of every 20,000 draws are rare names. They use no random draws, so they do not
    // shift the generator's stream.
    const long long k = drawn_++ % RareEvery;
    std::uniform_real_distribution<double> chance(0, 1);
    if (k < RareNames) {
        if (male)
            *male = k < 50;
        return rare(k);
    }
    // Draws come in a fixed order: sex, then first name, then MUHAMMAD, then the surname (one draw
    // for KHAN, plus a ranked draw when it is not KHAN).
    const bool man = chance(random_) < Men_;
    if (male)
        *male = man;
    if (!man)
        return QStringLiteral("%1 %2").arg(womenByRank(random_), surname());
    const QString first = menByRank(random_);
    if (chance(random_) < Muhammad)
        return QStringLiteral("MUHAMMAD %1 %2").arg(first, surname());
    return QStringLiteral("%1 %2").arg(first, surname());
}

QString Names::woman() {
    // Shares drawn_ with next(), so mixing the two calls advances both along the same 20,000
    // cycle; only the 50 women's rare names can come from here.
    const long long k = drawn_++ % RareEvery;
    if (k < RareNames / 2)
        return rare(50 + k);
    return QStringLiteral("%1 %2").arg(womenByRank(random_), surname());
}

QString Names::phone() {
    std::uniform_int_distribution<int> network(300, 349);
    std::uniform_int_distribution<int> number(0, 9999999);
    // The network is 300 to 349 and the number is seven digits padded with zeros: 312 and 45 give
    // 0312-0000045.
    return QStringLiteral("0%1-%2").arg(network(random_)).arg(number(random_), 7, 10, QLatin1Char('0'));
}

QString Names::address() {
    static const char* const Towns[] = {"LAHORE", "KASUR", "SHEIKHUPURA", "GUJRANWALA", "OKARA", "SAHIWAL"};
    std::uniform_int_distribution<int> house(1, 999);
    std::uniform_int_distribution<int> street(1, 60);
    return QStringLiteral("HOUSE %1, STREET %2, %3")
        .arg(house(random_))
        .arg(street(random_))
        .arg(QString::fromUtf8(pick(random_, Towns)));
}

QVector<int> numbers(int n, unsigned seed) {
    // n = 10 gives the values 6 to 15: 6 to 10 in order in the first five places, and 11 to 15
    // shuffled in the last five. For odd n the shuffled part holds one more value.
    const int half = n / 2;
    QVector<int> out(n);
    for (int i = 0; i < n; ++i)
        out[i] = half + 1 + i;
    std::mt19937 random(seed);
    std::shuffle(out.begin() + half, out.end(), random);
    return out;
}

QVector<int> shuffled(int n, unsigned seed) {
    QVector<int> out(n);
    for (int i = 0; i < n; ++i)
        out[i] = i + 1;
    std::mt19937 random(seed);
    std::shuffle(out.begin(), out.end(), random);
    return out;
}

void insertRows(wb::Connection& con, const QString& table, const QStringList& columns, int count,
                const std::function<QVariantList(int)>& row) {
    constexpr int Batch = 200;
    // One parenthesised group of placeholders per row. row(i) must return exactly columns.size()
    // values in column order, because they are bound by position.
    const QString one = u'(' + QStringList(columns.size(), QStringLiteral("?")).join(u',') + u')';
    const QString head = QStringLiteral("INSERT INTO %1 (%2) VALUES ").arg(table, columns.join(u','));
    QSqlQuery full(con.database());
    // Prepared once with 200 groups and reused for every full batch; a shorter final batch
    // prepares its own statement in `part`.
    full.prepare(head + QStringList(Batch, one).join(u','));
    // 10,000 is a multiple of 200, so only the final transaction can end in a short batch: 10,450
    // rows make 50 full batches, then two full batches and one of 50.
    for (int committed = 0; committed < count; committed += Committed) {
        wb::Transaction t(con);
        const int end = std::min(count, committed + Committed);
        for (int from = committed; from < end; from += Batch) {
            const int n = std::min(Batch, end - from);
            QSqlQuery part(con.database());
            QSqlQuery& q = n == Batch ? full : part;
            if (n < Batch)
                q.prepare(head + QStringList(n, one).join(u','));
            for (int i = from; i < from + n; ++i)
                for (const QVariant& v : row(i))
                    q.addBindValue(v);
            // A failing batch throws out of both loops before its transaction's commit.
            exec(q);
        }
        t.commit();
    }
    full.finish();
}

} // namespace wbbench
