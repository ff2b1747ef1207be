#pragma once

// A piece of SQL together with the values of its '?' parameters, in the order
// the marks appear. Conditions built from a selection travel in this form, so
// that text typed by the user only ever reaches the database bound.

#include "DbValue.h"

#include <wx/string.h>

#include <initializer_list>

class CSqlText
{
public:
    CSqlText() = default;
    // Our own fixed SQL without parameters.
    CSqlText(const char* sql) : m_strSql(sql) {}
    CSqlText(const wxString& sql, CDbValues values = {}) : m_strSql(sql), m_Values(std::move(values)) {}

    const wxString& GetSql() const { return m_strSql; }
    const CDbValues& GetValues() const { return m_Values; }
    bool IsEmpty() const { return m_strSql.empty(); }

    // Appends text and values.
    CSqlText& operator+=(const CSqlText& other);
    // Appends a condition joined with AND (nothing when it is empty).
    CSqlText& And(const CSqlText& condition);

private:
    wxString m_strSql;
    CDbValues m_Values;
};

CSqlText operator+(CSqlText left, const CSqlText& right);

// Fills the "%s" marks of a pattern (our own text) with the pieces in order;
// the values follow in the same order. "%%" stands for one '%'.
CSqlText SqlFormat(const wxString& pattern, std::initializer_list<CSqlText> pieces);
