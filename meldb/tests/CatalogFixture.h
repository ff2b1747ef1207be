#pragma once

// A fresh catalog made from the template in a temporary folder, opened.

#include "DataBase.h"
#include "testsupport/TempDir.h"

#include <gtest/gtest.h>

class CCatalogTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_path = m_dir.File("test.mvk");
        ASSERT_EQ(CDataBase::Create(m_path, MELDB_TEMPLATE), 1);
        ASSERT_EQ(m_db.Open(m_path, 0, 0), 1);
        ASSERT_TRUE(m_db.ReadAllTables());
    }

    long Count(const wxString& sql) { return m_db.AbfrageInt(sql); }

    CTempDir m_dir;
    wxString m_path;
    CDataBase m_db;
};
