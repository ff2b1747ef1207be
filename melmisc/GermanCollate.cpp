/*
 * Compares UTF-8 texts by walking two CGermanReader streams code point by code point, with umlaut
 * expansion on or off. It offers this as plain functions and, on an SQLite connection, as the
 * GERMAN collation and the like functions. The collation compares the expanded texts first and
 * breaks ties on the unexpanded fold. LIKE compiles its pattern into a CGermanLikePattern and
 * keeps it as SQLite auxiliary data from row to row.
 */
#include "GermanCollate.h"

#include "GermanLikePattern.h"
#include "GermanReader.h"

#include <sqlite3.h>

#include <new>
#include <string>

using german::CGermanReader;
using german::NextCodePoint;

namespace
{
int CompareFolded(std::string_view a, std::string_view b, bool expand)
{
    CGermanReader ra(a, expand), rb(b, expand);
    while (true)
    {
        bool endA = ra.AtEnd(), endB = rb.AtEnd();
        if (endA || endB)
            return endA == endB ? 0 : (endA ? -1 : 1);
        char32_t ca = ra.Next(), cb = rb.Next();
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
}

// SQLite passes byte lengths and the texts need not be NUL-terminated, so the views are built from
// those lengths.
int CollateCallback(void*, int la, const void* a, int lb, const void* b)
{
    return GermanCollate(std::string_view(static_cast<const char*>(a), la),
                         std::string_view(static_cast<const char*>(b), lb));
}

void DeletePattern(void* pattern)
{
    delete static_cast<CGermanLikePattern*>(pattern);
}

void LikeCallback(sqlite3_context* ctx, int argc, sqlite3_value** argv)
try
{
    // like(pattern, text[, escape]); NULL in, NULL out, as SQLite's own LIKE.
    for (int i = 0; i < argc; ++i)
        if (sqlite3_value_type(argv[i]) == SQLITE_NULL)
        {
            sqlite3_result_null(ctx);
            return;
        }
    auto text = [](sqlite3_value* v)
    {
        const unsigned char* s = sqlite3_value_text(v);
        return std::string_view(reinterpret_cast<const char*>(s), sqlite3_value_bytes(v));
    };
    char32_t escape = 0;
    if (argc == 3)
    {
        std::string_view e = text(argv[2]);
        size_t i = 0;
        // The escape must be exactly one code point: NextCodePoint reads one and advances i. An
        // empty text, or bytes left after the first code point, is an error.
        if (e.empty() || (escape = NextCodePoint(e, i), i != e.size()))
        {
            sqlite3_result_error(ctx, "ESCAPE expression must be a single character", -1);
            return;
        }
    }
    // The pattern is compiled once for a run of the statement (SQLite keeps
    // it while the argument stays the same); a pattern or escape that changes
    // from row to row is compiled again.
    std::string_view pattern = text(argv[0]);
    auto* compiled = static_cast<CGermanLikePattern*>(sqlite3_get_auxdata(ctx, 0));
    if (!compiled || !compiled->IsFor(pattern, escape))
    {
        // From here SQLite owns the new pattern and frees it through DeletePattern, possibly at
        // once.
        sqlite3_set_auxdata(ctx, 0, new CGermanLikePattern(pattern, escape), DeletePattern);
        // The pointer is read back rather than kept, because SQLite may already have freed the
        // object.
        compiled = static_cast<CGermanLikePattern*>(sqlite3_get_auxdata(ctx, 0));
        if (!compiled) // SQLite could not keep it and deleted it already
        {
            sqlite3_result_error_nomem(ctx);
            return;
        }
    }
    sqlite3_result_int(ctx, compiled->Matches(text(argv[1])) ? 1 : 0);
}
catch (const std::bad_alloc&)
{
    sqlite3_result_error_nomem(ctx);
}
} // namespace

std::u32string CaseFold(std::string_view text)
{
    std::u32string out;
    CGermanReader r(text, false);
    while (!r.AtEnd())
        out.push_back(r.Next());
    return out;
}

int GermanCompare(std::string_view a, std::string_view b)
{
    return CompareFolded(a, b, true);
}

int GermanCollate(std::string_view a, std::string_view b)
{
    // The unexpanded fold decides only when the expanded texts tie, as for "Müller" and "Mueller".
    int c = CompareFolded(a, b, true);
    if (c != 0)
        return c;
    return CompareFolded(a, b, false);
}

bool GermanLike(std::string_view pattern, std::string_view text, char32_t escape)
{
    return CGermanLikePattern(pattern, escape).Matches(text);
}

int RegisterGermanCollation(sqlite3* db)
{
    int rc = sqlite3_create_collation(db, kGermanCollationName, SQLITE_UTF8, nullptr, CollateCallback);
    if (rc != SQLITE_OK)
        return rc;
    int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    // Both two and three arguments are registered, because LIKE with ESCAPE calls like with three.
    // SQLITE_DETERMINISTIC marks equal inputs as always giving equal results.
    rc = sqlite3_create_function(db, "like", 2, flags, nullptr, LikeCallback, nullptr, nullptr);
    if (rc != SQLITE_OK)
        return rc;
    return sqlite3_create_function(db, "like", 3, flags, nullptr, LikeCallback, nullptr, nullptr);
}
