/*
 * Registers the purchases browser's figures: opening it on the last 30 days and changing its
 * search, each timed two ways. The program side times the window itself. The bare side runs the
 * same three statements directly: the list, its footer and one purchase's lines. The program
 * figures share one browser held in a file-level pointer: the open figure replaces it each call,
 * the search figure opens one if none is left, and closeBrowserWindows releases it. The bare
 * figures hold their statements in shared pointers captured by the figure lambdas, so they outlive
 * registerBrowserFigures.
 */
#include "BrowserFigures.h"

#include "BenchCalls.h"
#include "BrowserPeriod.h"
#include "Clock.h"
#include "udatapembelian.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>

#include <memory>

namespace {

constexpr int Calls = 30;
const QString SearchText = u"SUPPLIER 1"_qs; // 1 and 10..19 of 40: a quarter of the month

std::unique_ptr<TFDataPembelian> browser;

// Leaves out purchases whose status marks them edited or cancelled.
const QString LiveOnly = u"and not a.sts='Diedit' and not a.sts='Dibatalkan'"_qs;

// The search condition and the period condition are spliced in as SQL text, each on its own line.
// Their binds (:s, and the period's from periodBinds) come from the Binds the caller passes to
// run.
QString listSql(const QString &search)
{
    return u"select a.nobeli,a.noasal,a.sts,a.tglbeli,a.nonota,a.kodesupplier,"
           "b.namasupplier,a.nilaibeli,a.nilaippn,a.nilaibayar,a.ttl,"
           "a.nilaibayar - a.ttl as sisa,a.tgledit,a.userid,a.host,a.tipebayar,"
           "a.jatuhtempo,a.diskon,c.username,a.nofaktur from tbeli_m a left join "
           "tsupplier b on a.kodesupplier=b.kodesupplier left join tuser c on "
           "a.userid=c.userid where 1=1\n"_qs
           + search + u'\n' + periodCondition(u"a.tglbeli"_qs) + u'\n' + LiveOnly
           + u"\norder by a.nobeli"_qs;
}

// The footer's sum of ttl under the same search, period and live-only filter as listSql. It has no
// ordering and no user join, since only the sum is read.
QString totalSql(const QString &search)
{
    return u"select sum(a.ttl) from tbeli_m a left join tsupplier b on "
           "a.kodesupplier=b.kodesupplier where 1=1 "_qs
           + LiveOnly + u'\n' + search + u'\n' + periodCondition(u"a.tglbeli"_qs) + u'\n'
           + LiveOnly;
}

// One purchase's lines, bound by :n. The total is the price times the units kept after returns:
// jumlah 5, direturn 1, kali 12 and hargabeli 1000 give (5-1)*12*1000 = 48000.
const QString LinesSql =
    u"select a.kodebrg,b.namabrg,a.jumlah,a.direturn,a.kali,a.stoklama,"
    "a.sat as satuan,a.hpplama,a.hppbaru,a.hargabeli,"
    "a.hargabeli * ((a.jumlah-a.direturn)*a.kali) as total,a.keterangan "
    "from tbeli_d a left join tm_barang b on a.kodebrg=b.kodebrg where 1=1\n"
    "and a.nobeli=:n\norder by a.id"_qs;

// The bare form of one opening: the list, its footer and the first purchase's lines.
class BareBrowser {
public:
    BareBrowser(Database &db, const QString &search)
        : m_list(db, listSql(search)), m_total(db, totalSql(search)), m_lines(db, LinesSql)
    {
    }
    void run(const Binds &binds)
    {
        m_list.run(binds);
        m_total.run(binds);
        // The lines always come from m_firstNumber, which is 1 unless setFirstNumber changes it,
        // so each run reads the same purchase's lines.
        m_lines.run({{u":n"_qs, m_firstNumber}});
    }
    void setFirstNumber(qint64 n) { m_firstNumber = n; }

private:
    Bare m_list;
    Bare m_total;
    Bare m_lines;
    qint64 m_firstNumber = 1;
};

} // namespace

void registerBrowserFigures(Database &db, FigureTable &table)
{
    const QDate today = Clock::today();
    // A 30-day span ending today: the program side sets it as the browser's start date, and the
    // bare side binds the same bounds through periodBinds.
    const QDate monthAgo = today.addDays(-30);

    Figure &open = table[u"purchases browser: open on a month, first rows"_qs];
    open.goal = u"< 300 ms"_qs;
    addFigure(u"browser-open/program"_qs, Calls, [&open, monthAgo] {
        // The previous browser is destroyed before the timer starts, so only construction and
        // setting the start date are measured.
        browser.reset();
        open.program.time([&] {
            browser = std::make_unique<TFDataPembelian>();
            browser->Tgl1->setDate(monthAgo);
        });
    });
    Figure &search = table[u"purchases browser: search changed"_qs];
    search.goal = u"< 300 ms"_qs;
    addFigure(u"browser-search/program"_qs, Calls, [&search, monthAgo] {
        // Opens a browser, untimed, when the open figure has left none, for example when only this
        // figure runs.
        if (!browser) {
            browser = std::make_unique<TFDataPembelian>();
            browser->Tgl1->setDate(monthAgo);
        }
        browser->cbCari->setCurrentIndex(1); // "Nama Supplier"
        browser->ECari->setText(SearchText);
        search.program.time([&] { browser->ECariEnter(); });
        // Clearing after the timed search makes the next call start again from the unsearched
        // list.
        browser->ClearSearch();
    });

    Binds binds = periodBinds(db.dialect(), monthAgo, today);
    // The always-true condition keeps the list's SQL shape with no search.
    auto bareOpen = std::make_shared<BareBrowser>(db, u"and 1=1"_qs);
    addFigure(u"browser-open/bare"_qs, Calls,
              [&open, bareOpen, binds] { open.bare.time([&] { bareOpen->run(binds); }); });
    auto bareSearch = std::make_shared<BareBrowser>(
        db, u"and b.namasupplier like :s escape '|'"_qs);
    Binds searchBinds = binds;
    // Wrapped in % so the name matches when it contains the text anywhere.
    searchBinds.append({u":s"_qs, u'%' + SearchText + u'%'});
    addFigure(u"browser-search/bare"_qs, Calls, [&search, bareSearch, searchBinds] {
        search.bare.time([&] { bareSearch->run(searchBinds); });
    });
}

void closeBrowserWindows()
{
    // Destroys the browser the program figures share.
    browser.reset();
}
