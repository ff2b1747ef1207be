#include "PrintFixture.h"

#include "ExpectMessageBox.h"
#include "KeyPresses.h"
#include "PrintDialogAnswer.h"
#include "ViewPrintHost.h"
#include "exchange/print/CatalogPrintout.h"
#include "exchange/print/PrintCommands.h"
#include "exchange/print/PrintPreviewFrame.h"
#include "exchange/print/PrintProgressDlg.h"
#include "EventPump.h"
#include "res/StringTable.h"
#include "ui/ModalDialogs.h"

#include <wx/app.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/evtloop.h>
#include <wx/ffile.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/print.h>
#include <wx/regex.h>
#include <wx/stopwatch.h>
#include <wx/timer.h>
#include <wx/utils.h>


#include <memory>

namespace MEL_FILE_LOCAL {

namespace
{
wxString RunTool(const char* program, const wxString& a, const wxString& b = {}, const wxString& c = {},
             const wxString& d = {}, const wxString& e = {})
{
    wxArrayString output;
    wxString command = program;
    for (const wxString& argument : {a, b, c, d, e})
        if (!argument.empty())
            command += " '" + argument + "'";
    wxExecute(command, output, wxEXEC_SYNC);
    wxString text;
    for (const wxString& line : output)
        text += line + "\n";
    return text;
}

int PdfPages(const wxString& pdf)
{
    wxRegEx pages("Pages: *([0-9]+)");
    const wxString info = RunTool("pdfinfo", pdf);
    long count = 0;
    return pages.Matches(info) && pages.GetMatch(info, 1).ToLong(&count) ? static_cast<int>(count) : -1;
}

// The album titles on a page, in order, one text.
wxString AlbumsOn(const wxString& text)
{
    wxString albums;
    wxRegEx album("Album [0-9]{5}");
    wxString rest = text;
    while (album.Matches(rest))
    {
        size_t start = 0;
        size_t length = 0;
        album.GetMatch(&start, &length);
        albums += (albums.empty() ? "" : ", ") + rest.Mid(start, length);
        rest = rest.Mid(start + length);
    }
    return albums;
}

class PrintPagination : public CPrintTest
{
protected:
    PrintPagination() { m_app.mainWindow = m_main; }
    ~PrintPagination() override
    {
        if (wxFrame* preview = m_host.GetPrintCommands().GetPreviewFrame())
            preview->Close(true);
        m_main->Destroy();
        wxTheApp->ProcessPendingEvents();
    }

    CPrintPreviewFrame* PreviewFrame()
    {
        return dynamic_cast<CPrintPreviewFrame*>(m_host.GetPrintCommands().GetPreviewFrame());
    }

    wxFrame* m_main = new wxFrame(nullptr, wxID_ANY, "main");
    wxPanel* m_view = new wxPanel(m_main);
    CViewPrintHost m_host{m_db, m_view};
};
} // namespace

// A list of a print type, long enough for many pages; the resolution of
// the printer printed on last time (0: none yet), which the print dialog's
// Print to File does not have.
struct SPrintedList
{
    int printType;
    int cds;
    int lastPrinterDpi;
};

class PreviewPrintButton : public PrintPagination, public testing::WithParamInterface<SPrintedList>
{
};

// The user's way to paper: the preview, its own print button, GTK's print
// dialog with "Print to File". The PDF has as many pages as the preview
// ("Seite 1 von N"), and each page the rows the preview shows on it; where
// the dialog chose another resolution than the preview was laid out for,
// the preview shows the pages laid out anew for the print.
TEST_P(PreviewPrintButton, PrintsThePagesThePreviewShows)
{
    AddMany(GetParam().cds);
    m_host.SetPrintType(GetParam().printType);
    if (GetParam().lastPrinterDpi > 0)
        SharedPrintDialogData().GetPrintData().SetQuality(GetParam().lastPrinterDpi);
    m_host.GetPrintCommands().StartPrintPreview();
    CPrintPreviewFrame* frame = PreviewFrame();
    ASSERT_TRUE(frame);
    const wxString pdf = m_dir.File("list.pdf");
    {
        CPrintToFileAnswer answer(SharedPrintDialogData().GetPrintData(), pdf);
        wxCommandEvent print(wxEVT_BUTTON, wxID_PREVIEW_PRINT);
        frame->GetControlBar()->ProcessWindowEvent(print);
        ASSERT_TRUE(answer.HasPrinted()) << "no print dialog";
    }
    // A preview laid out anew for the printer's page takes its place.
    wxTheApp->ProcessPendingEvents();
    frame = PreviewFrame();
    ASSERT_TRUE(frame);
    const int printed = PdfPages(pdf);
    ASSERT_GT(printed, 10);
    wxPrintPreviewBase* preview = frame->GetPreview();
    ASSERT_TRUE(preview->RenderPage(1));
    EXPECT_EQ(preview->GetMaxPage(), printed);
    auto* shown = dynamic_cast<CCatalogPrintout*>(preview->GetPrintout());
    ASSERT_TRUE(shown && shown->GetPages());
    for (int page : {1, printed / 2, printed})
    {
        const wxString number = wxString::Format("%d", page);
        const wxString inPdf = AlbumsOn(RunTool("pdftotext", "-f", number, "-l", number, pdf + "' '-"));
        EXPECT_FALSE(inPdf.empty()) << page;
        EXPECT_EQ(AlbumsOn(shown->GetPages()->PageText(page - 1)), inPdf) << "page " << page;
    }
}

INSTANTIATE_TEST_SUITE_P(Lists, PreviewPrintButton,
                         testing::Values(SPrintedList{PrintShortCDList, 5000, 0}, SPrintedList{PrintLongCDList, 300, 0},
                                         SPrintedList{PrintShortCDList, 5000, 600}));

// A job prints the pages laid out beforehand when its page is theirs, and
// lays the list out anew on another page (the dialog chose other paper).
TEST_F(PrintPagination, AJobLaysTheListOutAnewOnlyOnAnotherPage)
{
    AddMany(300);
    const auto prepare = [](wxPrintout& printout, wxBitmap& page)
    {
        wxMemoryDC dc(page);
        SetUpForPrinterDC(printout, dc);
        printout.OnPreparePrinting();
        printout.SetDC(nullptr);
    };
    const wxSize a4(620, 877);
    wxBitmap laidOutOn(a4.x, a4.y, 24);
    CCatalogPrintout shown(m_host.GetViewPrinter(), m_host.GetPrintSelection(), PrintShortCDList, &m_db);
    prepare(shown, laidOutOn);
    ASSERT_TRUE(shown.GetPages());
    const struct
    {
        wxSize page;
        bool sameLayout;
    } jobs[] = {{a4, true}, {wxSize(a4.x, a4.y / 2), false}};
    for (const auto& job : jobs)
    {
        wxBitmap page(job.page.x, job.page.y, 24);
        CCatalogPrintout printed(m_host.GetViewPrinter(), m_host.GetPrintSelection(), PrintShortCDList, &m_db);
        printed.UsePagesOf(shown);
        prepare(printed, page);
        EXPECT_EQ(printed.SharesPagesWith(shown), job.sameLayout) << job.page.y;
        if (!job.sameLayout)
        {
            EXPECT_GT(printed.GetPages()->GetPageCount(), shown.GetPages()->GetPageCount());
        }
    }
}

namespace
{
// Presses Cancel of the first print progress window that shows.
class CCancelProgressWhenShown : public wxEventFilter
{
public:
    CCancelProgressWhenShown() { wxEvtHandler::AddFilter(this); }
    ~CCancelProgressWhenShown() override { wxEvtHandler::RemoveFilter(this); }
    bool HasCancelled() const { return m_bCancelled; }

    int FilterEvent(wxEvent& event) override
    {
        auto* progress = dynamic_cast<CPrintProgressDlg*>(event.GetEventObject());
        if (!m_bCancelled && progress && event.GetEventType() == wxEVT_SHOW)
        {
            m_bCancelled = true;
            wxCommandEvent click(wxEVT_BUTTON, wxID_CANCEL);
            click.SetEventObject(progress->FindWindow(wxID_CANCEL));
            progress->GetEventHandler()->QueueEvent(click.Clone());
        }
        return Event_Skip;
    }

private:
    bool m_bCancelled = false;
};
} // namespace

// A long preview is laid out behind the print's progress window; its
// Cancel opens no preview.
TEST_F(PrintPagination, ALongPreviewShowsProgressAndCanBeCancelled)
{
    AddMany(20000);
    CCancelProgressWhenShown cancel;
    m_host.GetPrintCommands().StartPrintPreview();
    EXPECT_TRUE(cancel.HasCancelled()) << "no progress window";
    EXPECT_FALSE(m_host.GetPrintCommands().GetPreviewFrame());
    EXPECT_TRUE(m_main->IsEnabled());
}

// The session's end during a long preview's layout (it comes through the
// events the layout lets through) stops the layout as its Cancel does: no
// preview opens, and the close runs once the layout has returned, long
// before the layout's end.
TEST_F(PrintPagination, TheSessionsEndStopsALongPreviewsLayout)
{
    AddMany(20000);
    bool closed = false;
    bool closedDuringTheLayout = false;
    bool layingOut = true;
    wxTimer sessionEnd;
    sessionEnd.Bind(wxEVT_TIMER,
                    [&](wxTimerEvent&)
                    {
                        if (!CEventPump::IsRunning())
                            return;
                        sessionEnd.Stop();
                        CloseAfterModalDialogs(
                            [&]
                            {
                                closed = true;
                                closedDuringTheLayout = layingOut;
                                return true;
                            },
                            ECloseKind::Forced);
                    });
    sessionEnd.Start(5);
    m_host.GetPrintCommands().StartPrintPreview();
    layingOut = false;
    sessionEnd.Stop();
    EXPECT_FALSE(m_host.GetPrintCommands().GetPreviewFrame()) << "the layout ran to its end";
    EXPECT_TRUE(m_main->IsEnabled());
    // The close's next try comes from a loop.
    wxGUIEventLoop loop;
    wxTimer check;
    wxStopWatch bound;
    check.Bind(wxEVT_TIMER,
               [&](wxTimerEvent&)
               {
                   if (closed || bound.Time() > 60000)
                       loop.Exit();
               });
    check.Start(10);
    loop.Run();
    EXPECT_TRUE(closed);
    EXPECT_FALSE(closedDuringTheLayout);
}

// "Print to File" onto the catalog open here is refused as every other
// write of the program refuses it: the job is cancelled before GTK writes
// its file, and the catalog stays byte for byte.
TEST_F(PrintPagination, PrintingToFileOntoTheOpenCatalogIsRefused)
{
    AddMany(30);
    const std::string bytes = ReadTestFile(m_path);
    m_host.GetPrintCommands().StartPrintPreview();
    CPrintPreviewFrame* frame = PreviewFrame();
    ASSERT_TRUE(frame);
    CAnswerMessageBoxes boxes;
    {
        CPrintToFileAnswer answer(SharedPrintDialogData().GetPrintData(), m_path);
        CKeyAtMessageBox replace(WXK_RETURN); // GTK asks before it replaces a file
        wxCommandEvent print(wxEVT_BUTTON, wxID_PREVIEW_PRINT);
        frame->GetControlBar()->ProcessWindowEvent(print);
        ASSERT_TRUE(answer.HasPrinted()) << "no print dialog";
        EXPECT_TRUE(replace.GetMessage().Contains("Druck.mvk")) << replace.GetMessage();
    }
    EXPECT_EQ(boxes.messages, std::vector<wxString>{wxString::Format(CStringTable::Get(39992, false), m_path)});
    EXPECT_TRUE(ReadTestFile(m_path) == bytes) << "the catalog was replaced";
}

}  // namespace MEL_FILE_LOCAL
