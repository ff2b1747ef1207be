#pragma once
// The document's update hint after a CD record was written elsewhere (the
// catalog window): views showing that CD read it again.
#include <wx/object.h>

class CCDChangedHint : public wxObject
{
public:
    explicit CCDChangedHint(long cdId) : m_IDCD(cdId) {}
    const long m_IDCD;
};
