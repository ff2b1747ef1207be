/*
 * Lists the CD drives from cdrom::ListCdDevices, preselects the configured drive, and starts a
 * reader thread. For each drive the thread queues a status event, then an event with the row index
 * and the disc identity. OnDiscRead handles both on the GUI thread: it shows the status, fills the
 * artist and title columns when the catalog finds the disc, and clears the status once every drive
 * is done. OK or activating a row stores the selected row and ends the dialog with wxID_OK.
 */
#include "player/ChooseDriveDlg.h"

#include "AppServices.h"
#include "CD.h"
#include "Config.h"
#include "MessageBoxes.h"
#include "cdrom/CdDeviceList.h"
#include "cdrom/CdDrive.h"
#include "cdrom/CdToc.h"

#include <wx/button.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

namespace
{
constexpr unsigned kDriveColumn = 339;
constexpr unsigned kArtistColumn = 5;
constexpr unsigned kTitleColumn = 6;
constexpr unsigned kReadingDrive = 380;
} // namespace

CChooseDriveDlg::CChooseDriveDlg(CDataBase* catalog, wxWindow* parent)
    : wxDialog(parent, wxID_ANY, wxString::FromUTF8("Laufwerk wählen")), m_pDataBase(catalog)
{
    auto* group = new wxStaticBoxSizer(wxVERTICAL, this, "CDROM-Laufwerk wählen");
    group->Add(new wxStaticText(group->GetStaticBox(), wxID_ANY,
                                wxString::FromUTF8("Wählen Sie aus der Liste das CDROM-Laufwerk aus, auf das Sie "
                                                   "zugreifen möchten.")),
               0, wxALL, 4);
    m_pList = new wxListCtrl(group->GetStaticBox(), kListId, wxDefaultPosition, wxSize(380, 140),
                             wxLC_REPORT | wxLC_SINGLE_SEL);
    group->Add(m_pList, 1, wxEXPAND | wxALL, 4);
    m_pList->InsertColumn(0, get_string(kDriveColumn), wxLIST_FORMAT_LEFT, 165);
    m_pList->InsertColumn(1, get_string(kArtistColumn), wxLIST_FORMAT_LEFT, 105);
    m_pList->InsertColumn(2, get_string(kTitleColumn), wxLIST_FORMAT_LEFT, 105);

    m_pOK = new wxButton(this, wxID_OK, "OK");
    auto* buttons = new wxBoxSizer(wxVERTICAL);
    buttons->Add(m_pOK, 0, wxEXPAND | wxBOTTOM, 4);
    buttons->Add(new wxButton(this, wxID_CANCEL, "Abbrechen"), 0, wxEXPAND);
    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(group, 1, wxEXPAND | wxALL, 8);
    sizer->Add(buttons, 0, wxTOP | wxRIGHT, 14);
    SetSizerAndFit(sizer);

    const std::vector<wxString> devices = cdrom::ListCdDevices();
    for (size_t i = 0; i < devices.size(); ++i)
        m_pList->InsertItem(static_cast<long>(i), devices[i]);
    IAppServices* services = GetAppServices();
    // Without app services drive 0 is preselected; a configured index outside the list selects
    // nothing.
    const long configured = services ? services->GetConfig().m_CDDevice : 0;
    if (configured >= 0 && configured < m_pList->GetItemCount())
        m_pList->SetItemState(configured, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                              wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);

    Bind(wxEVT_THREAD, &CChooseDriveDlg::OnDiscRead, this);
    Bind(wxEVT_BUTTON, &CChooseDriveDlg::OnOK, this, wxID_OK);
    Bind(wxEVT_LIST_ITEM_ACTIVATED, &CChooseDriveDlg::OnActivated, this, kListId);
    StartReading(devices);
    CentreOnParent();
}

CChooseDriveDlg::~CChooseDriveDlg()
{
    // The thread checks the flag only between drives, so join waits until the drive being read now
    // is finished.
    m_bCancel = true;
    if (m_Reader.joinable())
        m_Reader.join();
    // When reading stopped early, the status text set during reading is still cleared.
    if (m_nPending > 0)
        SetStatusText();
}

wxString CChooseDriveDlg::ReadDiscIdentity(const wxString& device)
{
    cdrom::CCdDrive drive(device);
    cdrom::SCdToc toc;
    // No media, an unreadable TOC or a TOC without tracks all give an empty identity.
    if (!drive.IsMediaPresent() || !drive.ReadToc(toc) || toc.tracks.empty())
        return wxString();
    return cdrom::DiscIdentity(toc);
}

// Reading a drive can take seconds: the reader thread hands each drive's
// identity back as an event (a status event before it starts on a drive,
// with GetInt() -1).
void CChooseDriveDlg::StartReading(const std::vector<wxString>& devices)
{
    // The count is set before the thread starts, so IsReading is true at once. With no devices it
    // stays 0 and no thread is started.
    m_nPending = static_cast<int>(devices.size());
    if (devices.empty())
        return;
    // The lambda captures its own copy of the device list, so the thread does not depend on the
    // caller's vector.
    m_Reader = std::thread([this, devices] {
        for (size_t i = 0; i < devices.size() && !m_bCancel; ++i)
        {
            auto* status = new wxThreadEvent;
            status->SetInt(-1);
            status->SetString(devices[i]);
            wxQueueEvent(this, status);
            auto* read = new wxThreadEvent;
            read->SetInt(static_cast<int>(i));
            read->SetString(ReadDiscIdentity(devices[i]));
            wxQueueEvent(this, read);
        }
    });
}

void CChooseDriveDlg::OnDiscRead(wxThreadEvent& event)
{
    // A negative int marks a status event: the string is the drive about to be read, not an
    // identity.
    if (event.GetInt() < 0)
    {
        SetStatusText(wxString::Format(get_string(kReadingDrive), event.GetString()));
        return;
    }
    const long row = event.GetInt();
    const wxString identity = event.GetString();
    // An empty identity, or no catalog, leaves the row showing only the drive name.
    if (!identity.empty() && m_pDataBase)
    {
        CCD record(m_pDataBase);
        if (record.Find(identity))
        {
            m_pList->SetItem(row, 1, record.GetArtist()->m_szArtistName);
            m_pList->SetItem(row, 2, record.m_szTitel);
        }
    }
    // Only row events count down, one per drive, so the status clears after the last drive.
    if (--m_nPending == 0)
        SetStatusText();
}

int CChooseDriveDlg::GetSelectedDrive() const
{
    // Searching from -1 returns the first selected row, or -1 when none is selected.
    return static_cast<int>(m_pList->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED));
}

void CChooseDriveDlg::OnOK(wxCommandEvent&)
{
    m_nDrive = GetSelectedDrive();
    EndModal(wxID_OK);
}

void CChooseDriveDlg::OnActivated(wxCommandEvent&)
{
    // Activating a row (double click or Enter) ends the dialog as OK does.
    m_nDrive = GetSelectedDrive();
    EndModal(wxID_OK);
}
