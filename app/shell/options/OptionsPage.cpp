/*
 * Stores a copy of the host record, which Host() hands to subclasses.
 */
#include "shell/options/OptionsPage.h"

COptionsPage::COptionsPage(wxWindow* parent, wxWindowID id, const SOptionsHost& host)
    : wxPanel(parent, id), m_host(host)
{
}
