#include "VirtualCD.h"

#include "LoadSoundFilesDlg.h"
#include "VirtualCDReader.h"

#include "FileNames.h"
#include "MessageBoxes.h"
#include "NumberText.h"
#include "files/AtomicFile.h"

#include <wx/app.h>
#include <wx/file.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/gauge.h>
#include <wx/scopeguard.h>
#include <wx/window.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>

namespace
{
constexpr unsigned kCannotOpenSoundFile = 19001;

// A regular file: folders, devices and pipes are no sound files, and
// opening a pipe would wait for a writer.
bool IsPlainFile(const wxString& path)
{
    return wxFileExists(path);
}

// Control characters would not survive the one-line records of the list file.
bool HasControlCharacter(const wxString& text)
{
    return std::any_of(text.begin(), text.end(),
                       [](wxUniChar c) { return c.GetValue() < 0x20 || c.GetValue() == 0x7F; });
}

// The window a list's load stands over: the program's main window.
wxWindow* LoadWindowParent()
{
    wxWindow* main = wxTheApp ? wxTheApp->GetTopWindow() : nullptr;
    return main && !main->IsBeingDeleted() && !wxPendingDelete.Member(main) ? main : nullptr;
}

// Until the file's header has been read the bar only shows that the load
// runs; then it counts the records against the number the file announces.
void ShowLoadProgress(CLoadSoundFilesDlg& dialog, const CVirtualCDReader& reader, bool& counting)
{
    const long expected = reader.GetExpected();
    if (expected < 0)
    {
        dialog.m_Progress->Pulse();
        return;
    }
    if (!counting)
        dialog.m_Progress->SetRange(static_cast<int>(std::clamp<long>(expected, 1, 1000000)));
    counting = true;
    dialog.m_strFileName = GetFileNameFromPath(reader.GetLastFileName());
    dialog.TransferFileName();
    dialog.m_Progress->SetValue(std::min(reader.GetCount(), dialog.m_Progress->GetRange()));
}

// The longest time line: play positions are signed 32-bit milliseconds.
constexpr uint32_t kMaxTimeLineMS = INT32_MAX;
} // namespace

CVirtualCD::CVirtualCD() = default;

// Frees the players; the drive is left to whoever opened it.
CVirtualCD::~CVirtualCD() = default;

bool CVirtualCD::Open(int device)
{
    if (device < 0)
        device = std::max(m_CDEngine.GetDeviceNumber(), 0);
    m_bVirtual = false;
    return m_CDEngine.Open(wxString::Format("DEVICE=%d", device));
}

bool CVirtualCD::OpenVirtual()
{
    m_bVirtual = true;
    return true;
}

bool CVirtualCD::Close()
{
    if (m_bLoading)
        return false;
    return m_bVirtual ? true : m_CDEngine.Close();
}

bool CVirtualCD::IsOpened() const
{
    return m_bVirtual || m_CDEngine.GetDeviceID() != 0;
}

bool CVirtualCD::Play(long fromMS, long toMS, wxEvtHandler* notify, bool keepPlayer)
{
    if (m_bLoading)
        return false;
    if (!m_bVirtual)
    {
        m_bPlaying = true;
        m_CDEngine.Play(fromMS, toMS, notify);
        return true;
    }
    ReapDetachedPlayers();
    if (m_TrackList.empty())
        return false;
    const int track = GetTrackFromPosition(static_cast<uint32_t>(fromMS));
    if (track < 0)
        return false;
    m_RangeEndMS = toMS;
    m_pRangeNotify = toMS ? notify : nullptr;
    if (track != m_CurrentTrack || !m_pTrackPlayer)
    {
        m_CurrentTrack = track;
        if (m_pTrackPlayer)
        {
            if (keepPlayer && m_pTrackPlayer->IsPlaying())
                m_DetachedPlayers.push_back(std::move(m_pTrackPlayer));
            else
                m_pTrackPlayer.reset();
        }
        m_pTrackPlayer = std::make_unique<CAudorin>();
        CVirtualCDItem& item = m_TrackList[static_cast<size_t>(track)];
        // A file that was missing may be back (a drive mounted again); one
        // still missing is passed over silently, the user knows of it.
        if (item.m_bMissing)
            item.m_bMissing = !IsPlainFile(item.m_FileName);
        if (!item.m_bMissing && !m_pTrackPlayer->Open(item.m_FileName))
            MessageResBox(kCannotOpenSoundFile, wxOK | wxICON_INFORMATION, item.m_FileName);
        m_pTrackPlayer->SetVirtualCD(this, &item);
    }
    const CVirtualCDItem& item = m_TrackList[static_cast<size_t>(m_CurrentTrack)];
    const uint32_t start = item.m_Start;
    // A range that ends in a later track plays this one to its end.
    const bool endsHere = toMS && static_cast<uint32_t>(toMS) <= start + item.m_Length;
    m_pTrackPlayer->Play(static_cast<uint32_t>(fromMS) - start, endsHere ? static_cast<uint32_t>(toMS) - start : 0);
    m_bPlaying = true;
    return true;
}

bool CVirtualCD::Pause(bool pause)
{
    if (!m_bVirtual)
    {
        m_bPlaying = false;
        return m_CDEngine.Pause(pause);
    }
    m_bPlaying = !pause;
    return m_pTrackPlayer ? m_pTrackPlayer->Pause(pause) : false;
}

long CVirtualCD::Stop()
{
    m_bPlaying = false;
    m_RangeEndMS = 0;
    m_pRangeNotify = nullptr;
    if (!m_bVirtual)
        return m_CDEngine.Stop();
    if (m_pTrackPlayer)
    {
        m_pTrackPlayer->Stop();
        m_pTrackPlayer->Close();
        m_pTrackPlayer.reset();
    }
    // Overlapping players of earlier tracks must not sound on after a stop.
    for (auto& player : m_DetachedPlayers)
        player->Stop();
    m_DetachedPlayers.clear();
    return 0;
}

void CVirtualCD::ReapDetachedPlayers()
{
    // An MP3 player keeps reporting that it plays once it has started, so
    // its end of stream counts as well.
    std::erase_if(m_DetachedPlayers, [](const std::unique_ptr<CAudorin>& player)
                  { return !player->IsPlaying() || player->IsPlayCompleted(); });
}

void CVirtualCD::RebindPlayers()
{
    if (m_pTrackPlayer)
    {
        if (IsTrack(m_CurrentTrack))
            m_pTrackPlayer->SetVirtualCD(this, &m_TrackList[static_cast<size_t>(m_CurrentTrack)]);
        else
            m_pTrackPlayer->SetVirtualCD(nullptr, nullptr);
    }
    for (auto& player : m_DetachedPlayers)
        player->SetVirtualCD(nullptr, nullptr);
}

long CVirtualCD::GetPlayPositionMS()
{
    if (!m_bVirtual)
        return static_cast<long>(m_CDEngine.GetPlayPositionMS());
    ReapDetachedPlayers();
    if (m_bPlaying && m_pTrackPlayer && m_CurrentTrack + 1 < static_cast<int>(m_TrackList.size()) &&
        !IsRangeEndReached(-1))
    {
        // A track whose file did not open counts as played, or the CD would
        // stall on it.
        const bool completed = m_pTrackPlayer->GetFileFormat() == 0 || m_pTrackPlayer->IsPlayCompleted();
        if (completed)
            Play(static_cast<long>(m_TrackList[static_cast<size_t>(m_CurrentTrack) + 1].m_Start), m_RangeEndMS,
                 m_pRangeNotify, false);
    }
    const uint32_t start = IsTrack(m_CurrentTrack) ? m_TrackList[static_cast<size_t>(m_CurrentTrack)].m_Start : 0;
    const long position = static_cast<long>((m_pTrackPlayer ? m_pTrackPlayer->GetPlayPositionMS() : 0) + start);
    if (m_bPlaying && IsRangeEndReached(position))
        NotifyRangeEnd();
    return position;
}

bool CVirtualCD::IsRangeEndReached(long position)
{
    if (!m_RangeEndMS || !m_pTrackPlayer || !IsTrack(m_CurrentTrack))
        return false;
    const CVirtualCDItem& item = m_TrackList[static_cast<size_t>(m_CurrentTrack)];
    if (static_cast<uint32_t>(m_RangeEndMS) > item.m_Start + item.m_Length)
        return false;
    return m_pTrackPlayer->IsPlayCompleted() || position >= m_RangeEndMS;
}

void CVirtualCD::NotifyRangeEnd()
{
    wxEvtHandler* target = m_pRangeNotify;
    m_bPlaying = false;
    m_RangeEndMS = 0;
    m_pRangeNotify = nullptr;
    if (!target)
        return;
    wxCommandEvent* event = new wxCommandEvent(EVT_MCI_NOTIFY);
    event->SetInt(MCI_NOTIFY_SUCCESSFUL);
    // Queued: the receiver may play again, which must not happen inside this call.
    target->QueueEvent(event);
}

bool CVirtualCD::IsPlaying()
{
    return m_bVirtual ? false : m_CDEngine.IsPlaying();
}

int CVirtualCD::GetNumberOfTracks() const
{
    return m_bVirtual ? static_cast<int>(m_TrackList.size()) : m_CDEngine.GetNumberOfTracks();
}

uint32_t CVirtualCD::GetStartPositionMS() const
{
    if (!m_bVirtual)
        return m_CDEngine.GetStartPositionMS();
    return m_TrackList.empty() ? 0 : m_TrackList.front().m_Start;
}

uint32_t CVirtualCD::GetTotalTimeMS() const
{
    return m_bVirtual ? m_TotalLength : static_cast<uint32_t>(m_CDEngine.GetTotalLength());
}

uint32_t CVirtualCD::GetTrackLengthMS(int index) const
{
    if (!m_bVirtual)
        return m_CDEngine.GetTrackLengthMS(index);
    return IsTrack(index) ? m_TrackList[static_cast<size_t>(index)].m_Length : 0;
}

uint32_t CVirtualCD::GetTrackStartPositionMS(int index) const
{
    if (!m_bVirtual)
        return m_CDEngine.GetTrackStartPositionMS(index);
    return IsTrack(index) ? m_TrackList[static_cast<size_t>(index)].m_Start : m_TotalLength;
}

int CVirtualCD::GetTrackFromPosition(uint32_t ms) const
{
    if (!m_bVirtual)
        return m_CDEngine.GetTrackFromPosition(ms);
    for (size_t i = 0; i < m_TrackList.size(); ++i)
    {
        const CVirtualCDItem& item = m_TrackList[i];
        if (item.m_Start <= ms && ms < item.m_Start + item.m_Length)
            return static_cast<int>(i);
    }
    return -1;
}

bool CVirtualCD::ReadInformation()
{
    return m_bVirtual ? true : m_CDEngine.ReadInformation();
}

wxString CVirtualCD::GetIdentity() const
{
    return m_bVirtual ? wxString() : m_CDEngine.GetIdentity();
}

bool CVirtualCD::IsPureDataCD() const
{
    return !m_bVirtual && m_CDEngine.IsPureDataCD();
}

bool CVirtualCD::IsCDExtra() const
{
    return !m_bVirtual && m_CDEngine.IsCDExtra();
}

CCDExtra* CVirtualCD::GetCDExtra()
{
    return m_bVirtual ? nullptr : m_CDEngine.GetCDExtra();
}

bool CVirtualCD::OpenTray(bool wait)
{
    return m_bVirtual ? true : m_CDEngine.OpenTray(wait);
}

bool CVirtualCD::CloseTray(bool wait)
{
    return m_bVirtual ? true : m_CDEngine.CloseTray(wait);
}

bool CVirtualCD::CanEjectTray() const
{
    return !m_bVirtual && m_CDEngine.CanEjectTray();
}

int CVirtualCD::IsMediaPresent() const
{
    if (!m_bVirtual)
        return m_CDEngine.IsMediaPresent();
    return m_VirtualDirectory.empty() || wxDirExists(m_VirtualDirectory) ? 1 : 0;
}

wxString CVirtualCD::GetDeviceName() const
{
    return m_bVirtual ? wxString() : m_CDEngine.GetDeviceName();
}

int CVirtualCD::GetDeviceNumber() const
{
    return m_bVirtual ? -1 : m_CDEngine.GetDeviceNumber();
}

void CVirtualCD::RecalcTrackTimes()
{
    uint32_t sum = 0;
    for (CVirtualCDItem& item : m_TrackList)
    {
        // Lengths read from a file or reported by an engine are cut to the
        // room left, so no start wraps around.
        item.m_Length = std::min(item.m_Length, kMaxTimeLineMS - sum);
        item.m_Start = sum;
        sum += item.m_Length;
    }
    m_TotalLength = sum;
}

int CVirtualCD::AddFile(const wxString& file)
{
    if (m_bLoading || HasControlCharacter(file) || !IsPlainFile(file))
        return -1;
    CAudorin player;
    if (!player.Open(file))
        return -1;
    CVirtualCDItem item;
    item.m_FileName = file;
    item.m_Artist = player.GetArtist();
    item.m_Title = player.GetTitle();
    item.m_Length = static_cast<uint32_t>(std::max(player.GetTotalTime(), 0));
    item.m_Comment = player.GetComment();
    player.Close();
    m_TrackList.push_back(item);
    RecalcTrackTimes();
    RebindPlayers();
    return static_cast<int>(m_TrackList.size()) - 1;
}

bool CVirtualCD::DeleteFileA(int index)
{
    if (m_bLoading)
        return false;
    if (!IsTrack(index))
        return true;
    if (index < m_CurrentTrack)
        --m_CurrentTrack;
    m_TrackList.erase(m_TrackList.begin() + index);
    RecalcTrackTimes();
    RebindPlayers();
    return true;
}

void CVirtualCD::Move(int index, int delta)
{
    if (m_bLoading || !IsTrack(index) || !IsTrack(index + delta))
        return;
    std::swap(m_TrackList[static_cast<size_t>(index)], m_TrackList[static_cast<size_t>(index + delta)]);
    RecalcTrackTimes();
    RebindPlayers();
}

void CVirtualCD::Shuffle()
{
    if (m_bLoading)
        return;
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    const int count = static_cast<int>(m_TrackList.size());
    for (int i = 0; count > 0 && i < 2 * count; ++i)
    {
        const int a = GetRandom(0, count - 1);
        const int b = GetRandom(0, count - 1);
        std::swap(m_TrackList[static_cast<size_t>(a)], m_TrackList[static_cast<size_t>(b)]);
    }
    RecalcTrackTimes();
    RebindPlayers();
}

wxString CVirtualCD::GetFilename(int index) const
{
    return IsVirtual() && IsTrack(index) ? m_TrackList[static_cast<size_t>(index)].m_FileName : wxString();
}

bool CVirtualCD::IsTrackMissing(int index) const
{
    return m_bVirtual && IsTrack(index) && m_TrackList[static_cast<size_t>(index)].m_bMissing;
}

wxArrayString CVirtualCD::GetMissingFiles() const
{
    wxArrayString files;
    for (const CVirtualCDItem& item : m_TrackList)
    {
        if (item.m_bMissing)
            files.push_back(item.m_FileName);
    }
    return files;
}

wxString CVirtualCD::GetArtist(int index) const
{
    return m_bVirtual && IsTrack(index) ? m_TrackList[static_cast<size_t>(index)].m_Artist : wxString();
}

wxString CVirtualCD::GetTitle(int index) const
{
    return m_bVirtual && IsTrack(index) ? m_TrackList[static_cast<size_t>(index)].m_Title : wxString();
}

wxString CVirtualCD::GetComment(int index) const
{
    return m_bVirtual && IsTrack(index) ? m_TrackList[static_cast<size_t>(index)].m_Comment : wxString();
}

bool CVirtualCD::SetText(int index, ETextField field, const wxString& text)
{
    if (m_bLoading || !m_bVirtual || !IsTrack(index))
        return false;
    CVirtualCDItem& item = m_TrackList[static_cast<size_t>(index)];
    switch (field)
    {
    case ETextField::Artist:
        item.m_Artist = text;
        break;
    case ETextField::Title:
        item.m_Title = text;
        break;
    case ETextField::Comment:
        item.m_Comment = text;
        break;
    }
    // The tag is written through a closed engine, so the file is not in use.
    CAudorin tagWriter;
    if (!IsPlainFile(item.m_FileName) || !tagWriter.Open(item.m_FileName))
        return false;
    tagWriter.Close();
    switch (field)
    {
    case ETextField::Artist:
        return tagWriter.SetArtist(text);
    case ETextField::Title:
        return tagWriter.SetTitle(text);
    case ETextField::Comment:
        return tagWriter.SetComment(text);
    }
    return false;
}

bool CVirtualCD::SetArtist(int index, const wxString& text)
{
    return SetText(index, ETextField::Artist, text);
}

bool CVirtualCD::SetTitle(int index, const wxString& text)
{
    return SetText(index, ETextField::Title, text);
}

bool CVirtualCD::SetComment(int index, const wxString& text)
{
    return SetText(index, ETextField::Comment, text);
}

uint32_t CVirtualCD::GetTrackOption(int index, uint32_t type) const
{
    if (!m_bVirtual || !IsTrack(index))
        return 0;
    const CVirtualCDItem& item = m_TrackList[static_cast<size_t>(index)];
    return type == 1 ? item.m_Option1 : type == 2 ? item.m_Option2 : 0;
}

bool CVirtualCD::SetTrackOption(int index, uint32_t type, uint32_t value)
{
    if (m_bLoading || !IsTrack(index) || (type != 1 && type != 2))
        return false;
    CVirtualCDItem& item = m_TrackList[static_cast<size_t>(index)];
    (type == 1 ? item.m_Option1 : item.m_Option2) = value;
    return true;
}

void CVirtualCD::SetNewTrackTime(CVirtualCDItem* item, uint32_t ms)
{
    if (item && item->m_Length != ms)
    {
        item->m_Length = ms;
        RecalcTrackTimes();
    }
}

bool CVirtualCD::Save(const wxString& file)
{
    // During a load the list is not the one the user will have: saving it
    // (over the very file being loaded, say) would lose entries.
    if (!m_bVirtual || m_bLoading)
        return false;
    wxString text = wxString::Format("FMT=%s%d\n", "mvc", 1);
    text += wxString::Format("Count=%d\n", static_cast<int>(m_TrackList.size()));
    for (const CVirtualCDItem& item : m_TrackList)
        text += item.Format();
    text.Replace("\n", "\r\n");
    // Written beside the target and renamed over it, so a failed write or a
    // crash leaves the old list intact.
    const wxScopedCharBuffer bytes = text.utf8_str();
    return files::WriteFileAtomically(file, std::string(bytes.data(), bytes.length()));
}

bool CVirtualCD::Load(const wxString& file)
{
    m_bLoadStopped = false;
    if (m_bLoading)
        return false;
    m_bLoading = true;
    // Whatever ends the load, a throw from a handler run meanwhile among
    // them, the list's commands and the program's close work again after it.
    wxON_BLOCK_EXIT_SET(m_bLoading, false);
    // The file is read off the GUI thread while the progress window holds
    // every other window: nothing changes or saves the list meanwhile, and a
    // close of the program ends the load within one step.
    CVirtualCDReader reader(file);
    // Gone as soon as the load ends: a close of the program waits while the
    // window exists.
    CLoadSoundFilesDlg dialog;
    dialog.Create(LoadWindowParent());
    bool counting = false;
    dialog.RunWhile(
        [&]
        {
            if (dialog.m_bCancelled || dialog.m_bStopped)
                reader.Cancel();
            ShowLoadProgress(dialog, reader, counting);
            return !reader.IsDone();
        });
    dialog.Hide();
    // A close of the program stops the load as Cancel does: a quit the user
    // then refuses leaves the tracks read so far, not a list thrown away.
    m_bLoadStopped = dialog.m_bStopped;
    const bool isList = reader.IsList();
    std::vector<CVirtualCDItem> items = reader.TakeItems();
    // A file that is no list leaves the list as it was.
    if (!isList)
        return false;
    // A cancel keeps the tracks read so far.
    m_TrackList = std::move(items);
    m_VirtualDirectory.clear();
    RecalcTrackTimes();
    RebindPlayers();
    return true;
}
