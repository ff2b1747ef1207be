#pragma once

// Takes the errors wx logs while it lives (those wx would show the user in a
// box of its own) instead of the test program's log target.

#include <wx/log.h>

#include <vector>

class CLogErrorsCollector : public wxLog
{
public:
    CLogErrorsCollector() : m_pPrevious(wxLog::SetActiveTarget(this)) {}
    ~CLogErrorsCollector() override { wxLog::SetActiveTarget(m_pPrevious); }
    CLogErrorsCollector(const CLogErrorsCollector&) = delete;
    CLogErrorsCollector& operator=(const CLogErrorsCollector&) = delete;

    std::vector<wxString> errors;

protected:
    void DoLogRecord(wxLogLevel level, const wxString& message, const wxLogRecordInfo&) override
    {
        if (level <= wxLOG_Error)
            errors.push_back(message);
    }

private:
    wxLog* m_pPrevious;
};
