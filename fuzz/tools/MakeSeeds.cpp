// Writes the seeds that our own writers make: the settings store as the
// settings object writes it, and .cly layout files. Usage: fuzz_make_seeds
// <corpus folder>. The files are kept in the repository; run this again
// after changing either format.

#include "Config.h"
#include "CoverArchive.h"
#include "CoverColumn.h"
#include "CoverLayout.h"
#include "CoverTextBox.h"
#include "registry/Registry.h"

#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/init.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace
{
bool WriteSeed(const wxString& corpus, const wxString& target, const wxString& name, const std::string& bytes)
{
    const wxString folder = corpus + "/" + target;
    wxFileName::Mkdir(folder, 0755, wxPATH_MKDIR_FULL);
    wxFFile file(folder + "/" + name, "wb");
    return file.IsOpened() && file.Write(bytes.data(), bytes.size()) == bytes.size() && file.Close();
}

std::string ReadAll(const wxString& path)
{
    wxFFile file(path, "rb");
    std::string bytes;
    if (file.IsOpened())
    {
        bytes.resize(static_cast<std::size_t>(file.Length()));
        bytes.resize(file.Read(bytes.data(), bytes.size()));
    }
    return bytes;
}

bool SettingsSeeds(const wxString& corpus)
{
    char pattern[] = "/tmp/melseeds-XXXXXX";
    if (!mkdtemp(pattern))
        return false;
    setenv("XDG_CONFIG_HOME", pattern, 1);
    reg::ReloadStore();
    CConfig config;
    config.m_ToolCount = 1;
    config.m_Tools[0].MenuText = "Editor";
    config.m_Tools[0].Command = "/usr/bin/gedit";
    config.WriteRegistry();
    reg::ReloadStore();
    std::string current = ReadAll(reg::GetStoreFile());
    wxFileName::Rmdir(pattern, wxPATH_RMDIR_RECURSIVE);
    // The predecessor's key, which the first start copies over.
    std::string older = current;
    for (std::size_t at; (at = older.find("Melvora 2001")) != std::string::npos;)
        older.replace(at, 12, "Melvora 98");
    return !current.empty() && WriteSeed(corpus, "settings", "written.conf", current) &&
           WriteSeed(corpus, "settings", "predecessor.conf", older);
}

// A file of the old version 1: six style records with the old alignment
// codes, picture modes and two columns.
std::string OldLayout()
{
    CCoverArchiveOut ar;
    ar.WriteDword(CCoverLayout::kMagic);
    ar.WriteDword(1);
    for (int align = 0; align < 6; ++align)
    {
        CCoverTextStyle style;
        style.m_nHAlign = align % 3;
        style.m_nVAlign = align % 5;
        style.Write(ar);
    }
    ar.WriteDword(2); // spine mode
    ar.WriteString("back.bmp");
    ar.WriteString("front.bmp");
    ar.WriteDword(4); // back picture mode
    ar.WriteDword(2); // front picture mode
    ar.WriteDword(1); // append
    ar.WriteDword(1); // change all columns
    ar.WriteDword(0); // unused
    ar.WriteDword(2); // columns
    for (int type = 0; type < 2; ++type)
    {
        ar.WriteDword(static_cast<std::uint32_t>(type));
        ar.WriteDword(0);
        ar.WriteDouble(0.5);
        ar.WriteDword(0);
        for (int i = 0; i < 8; ++i)
            ar.WriteByte(0);
        CCoverTextStyle().Write(ar);
    }
    return ar.Bytes();
}

bool LayoutSeeds(const wxString& corpus)
{
    CCoverLayout plain;
    CCoverLayout rich;
    rich.m_bBackPicture = 1;
    rich.m_strBackPictureFile = "/home/u/Bilder/rück.jpg";
    rich.m_LeftSpineStyle.m_Font.lfFaceName = "DejaVu Sans";
    CCoverColumn free(CCoverColumn::kFreeText, kAlignRight, 0.25);
    free.m_Style.m_strText = "€ frei";
    rich.m_Columns.push_back(free);
    CCoverTextBox box(SCoverRect{10, -20, 300, -400});
    box.m_Style.m_strText = "eins\r\nzwei";
    box.m_Lines = {"eins", "zwei"};
    rich.m_FrontTextBoxes.push_back(box);
    return WriteSeed(corpus, "cly", "default.cly", plain.SaveToBytes()) &&
           WriteSeed(corpus, "cly", "rich.cly", rich.SaveToBytes()) &&
           WriteSeed(corpus, "cly", "old-version-1.cly", OldLayout());
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: %s <corpus folder>\n", argv[0]);
        return 2;
    }
    wxInitializer wx;
    const wxString corpus = wxString::FromUTF8(argv[1]);
    if (!SettingsSeeds(corpus) || !LayoutSeeds(corpus))
    {
        std::fprintf(stderr, "cannot write the seeds below %s\n", argv[1]);
        return 1;
    }
    return 0;
}
