/*
 * Turns a finished recording, a WAV work file, into the run's target format. WMA goes through
 * CWmaWriter, a converted WAV through the ACM converter, and MP3 through an encoder library or an
 * external program. Each encoder writes to a temporary file of its own beside the target and
 * renames it onto the final name only when complete; the work file is removed after that. A
 * failure or cancel goes through Kept, which keeps the recording under the track's name or a
 * numbered one. Cancel sets m_bCancel, which the encoders receive, and progress text goes out
 * through m_Progress, where an empty text clears the line.
 */
#include "TrackCompressor.h"

#include "ACMConverter.h"
#include "Audorin.h"
#include "CD.h"
#include "Config.h"
#include "DataBase.h"
#include "ExternalEncoder.h"
#include "FileNames.h"
#include "MessageBoxes.h"
#include "Mp3EncoderLibrary.h"
#include "RecordFileNames.h"
#include "WaveFormat.h"
#include "WaveReader.h"
#include "WmaWriter.h"
#include "files/AtomicFile.h"

#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/filename.h>

#include <memory>
#include <new>
#include <set>
#include <vector>

namespace
{
// An empty file counts as not written.
bool ExistsWithContent(const wxString& path)
{
    return wxFileName::FileExists(path) && wxFileName::GetSize(path) > 0;
}

// A plain message box with the application's title.
void PlainBox(const wxString& text)
{
    melmisc_detail::ShowBox(melmisc_detail::MainWindow(), text, melmisc_detail::AppTitle(), wxOK | wxICON_EXCLAMATION,
                            kMessageBoxTextLimit);
}

// Removes a file of ours that may not have been made.
void RemoveIfExists(const wxString& path)
{
    if (wxFileExists(path))
        wxRemoveFile(path);
}

// Replaces target by source (the later one wins, as the naming rules say).
bool ReplaceFile(const wxString& source, const wxString& target)
{
    // Passing true lets the rename overwrite an existing target.
    return wxRenameFile(source, target, true);
}
} // namespace

void CTrackCompressor::LoadSettings()
{
    m_nCompressionType = CConfig::ReadGlobalRegistryKeyInt("ExternalCompressionType", 0);
    m_nLibraryType = CConfig::ReadGlobalRegistryKeyInt("ExternalCompressionType", kCompressLameLibrary);
    m_strExternalExe = CConfig::ReadGlobalRegistryKeyString("ExternalRecordExe", "");
    m_strBitrate = CConfig::ReadGlobalRegistryKeyString("BladeDLLBitrateString", "128");
    m_nPrivateBit = CConfig::ReadGlobalRegistryKeyInt("BladeDLLPrivateBit", 0);
    m_nChecksum = CConfig::ReadGlobalRegistryKeyInt("BladeDLLSetChecksum", 0);
    m_nCopyright = CConfig::ReadGlobalRegistryKeyInt("BladeDLLSetCopyright", 0);
    m_nOriginalBit = CConfig::ReadGlobalRegistryKeyInt("BladeDLLSetOriginalBit", 0);
}

void CTrackCompressor::ShowProgress(const wxString& text)
{
    if (m_Progress)
        m_Progress(text);
}

void CTrackCompressor::Cancel()
{
    m_bCancel = true;
    m_Converter.Cancel();
}

wxString CTrackCompressor::KeepName(const wxString& work, const wxString& name)
{
    // A recording already under its name keeps that name.
    if (work == name)
        return name;
    // The track's name, never over a file that is there.
    std::set<wxString> taken;
    wxString candidate = name;
    // Each taken candidate joins the set, so MakeUnique yields a further numbered name until one
    // has no file.
    while (wxFileExists(candidate))
    {
        taken.insert(CRecordFileNames::UniqueKey(candidate));
        candidate = CRecordFileNames::MakeUnique(name, taken);
    }
    return candidate;
}

wxString CTrackCompressor::KeptNote(const wxString& work, const wxString& name)
{
    // Built with KeepName, so the box shows the name Kept would give the recording.
    return wxString::Format("\n\nThe recording is kept as '%s'.", KeepName(work, name));
}

SCompressionResult CTrackCompressor::Kept(const wxString& work, const wxString& name, bool storeInCatalog)
{
    if (m_bCancel)
    {
        // The user's Cancel or a quit: nothing of the track stays.
        if (work != name)
            RemoveIfExists(work);
        // A recording already under its own name is not deleted, and its path is returned.
        // Otherwise the file is empty; either way, the result is marked cancelled.
        return {work == name ? work : wxString(), false, false, true};
    }
    wxString kept = work;
    // The work file takes the track's name, or a numbered one when that is taken. If the rename
    // fails, the result names the work file itself.
    if (work != name && wxFileExists(work))
    {
        const wxString candidate = KeepName(work, name);
        // false: the rename never overwrites, which matches the free name KeepName found.
        if (wxRenameFile(work, candidate, false))
            kept = candidate;
    }
    return {kept, storeInCatalog, false, false};
}

wxString CTrackCompressor::LibraryMp3Name(const wxString& name)
{
    wxString final = name;
    // Compared case-insensitively: "Song.Mp3" stays, "Song" becomes "Song.mp3", and a ".wav"
    // ending is cut before ".mp3" is added.
    if (final.Right(4).Lower() != ".mp3")
    {
        if (final.Right(4).Lower() == ".wav")
            CutFileNameExtension(final);
        final += ".mp3";
    }
    return final;
}

wxString CTrackCompressor::ProgramMp3Name(const wxString& name)
{
    // Unlike the library name, a ".wav" ending stays here: "Song.wav" gives "Song.wav.mp3".
    return name.Right(4).Lower() == ".mp3" ? name : name + ".mp3";
}

wxString CTrackCompressor::FinalName(const SCompressionJob& job, const wxString& name) const
{
    switch (job.fileFormat)
    {
    case kTargetWMA:
        return CRecordFileNames::ReplaceAddedExtension(name, ".wma");
    case kTargetACM:
        return CRecordFileNames::ReplaceAddedExtension(name, ".wav");
    case kTargetMP3:
        // The MP3 name depends on how the encoder runs, so it must agree with the name
        // EncodeWithExternalProgram or EncodeWithEncoderDll produces.
        return m_nCompressionType == kCompressExternalProgram ? ProgramMp3Name(name) : LibraryMp3Name(name);
    default:
        // A WAV target, or any other format, keeps the name as it is.
        return name;
    }
}

SCompressionResult CTrackCompressor::Compress(const SCompressionJob& job, const wxString& work, const wxString& name,
                                              const CCD* cd, int trackIndex)
{
    // Cancel before the start goes straight to Kept, which removes a work file that does not
    // already carry the track's name.
    if (m_bCancel)
        return Kept(work, name);
    try
    {
        // A compression that was done when Cancel came is a finished track:
        // its file stays and goes into the record.
        return CompressAs(job, work, name, cd, trackIndex);
    }
    catch (const std::bad_alloc&)
    {
        // The recording stays; the user hears why nothing else happened.
        ShowProgress(wxString());
        // Only an allocation failure is caught, and the progress line is cleared before the box is
        // shown.
        NoMemoryMessage();
        return Kept(work, name);
    }
}

SCompressionResult CTrackCompressor::CompressAs(const SCompressionJob& job, const wxString& work, const wxString& name,
                                                const CCD* cd, int trackIndex)
{
    switch (job.fileFormat)
    {
    case kTargetWMA:
        return CompressWMA(job, work, name, cd, trackIndex);
    case kTargetACM:
        return CompressACM(work, name);
    case kTargetMP3:
        return CompressMP3(job, work, name, cd, trackIndex);
    default:
        // A WAV target, or any format not listed, keeps the recording as it is and stores it in
        // the record.
        return Kept(work, name, true);
    }
}

SCompressionResult CTrackCompressor::CompressWMA(const SCompressionJob& job, const wxString& work, const wxString& name,
                                                 const CCD* cd, int trackIndex)
{
    const wxString final = FinalName(job, name);
    // The WMA data goes to a temporary file beside the final name. An existing file of that name
    // stays intact until the new one is complete.
    const wxString temporary = files::CreateOwnTempFileBeside(final, files::TempAccess::AsNewFile);
    CWmaWriter writer;
    // The writer gets the cancel flag itself, so Cancel on the GUI thread reaches it.
    writer.SetCancelFlag(&m_bCancel);
    // When no temporary file can be made or the profile cannot be opened, the recording is kept
    // and stopRun tells Finish to end the run.
    if (temporary.empty() || writer.Open(work, temporary, job.wmaProfile) < 0)
    {
        RemoveIfExists(temporary);
        SCompressionResult result = Kept(work, name);
        result.stopRun = true;
        return result;
    }
    // Tags are written only for a real track with a record copy; the A-B span has no track to
    // describe.
    if (job.writeInfos && !job.abSpan && cd)
        writer.SetAttributes(cd, trackIndex);
    const int written = writer.Write([this](const wxString& text) { ShowProgress(text); });
    writer.Close();
    ShowProgress(wxString());
    // The partial WMA file of a cancelled write is removed here, and Kept then discards the
    // recording too.
    if (m_bCancel)
    {
        RemoveIfExists(temporary);
        return Kept(work, name);
    }
    // A negative result, an empty output or a failed rename onto the final name each count as
    // failure. The box names the file the recording was kept under.
    if (written < 0 || !ExistsWithContent(temporary) || !ReplaceFile(temporary, final))
    {
        RemoveIfExists(temporary);
        const SCompressionResult kept = Kept(work, name);
        ErrorBox("The WMA file '%s' could not be written; the recording is kept as '%s'.", final, kept.file);
        return kept;
    }
    // A recording already named ".wma" has just been replaced by its WMA file.
    if (final != work)
        wxRemoveFile(work);
    return {final, true, false, false};
}

SCompressionResult CTrackCompressor::CompressACM(const wxString& work, const wxString& name)
{
    SCompressionJob job;
    // A fresh job with only the format set, used just to get the ACM target's name.
    job.fileFormat = kTargetACM;
    const wxString final = FinalName(job, name);
    const wxString temporary = files::CreateOwnTempFileBeside(final, files::TempAccess::AsNewFile);
    // The converter's number is dropped; only its text reaches the progress line.
    m_Converter.SetProgressHandler([this](int, const wxString& text) { ShowProgress(text); });
    const bool converted = !m_bCancel && !temporary.empty() && m_Converter.Convert(work, temporary);
    // The handler captures this, so it is cleared once the conversion ends.
    m_Converter.SetProgressHandler({});
    ShowProgress(wxString());
    // Unlike WMA, a failed ACM conversion still stores the kept recording in the record, unless
    // the failure came from a cancel.
    if (!converted || m_bCancel || !ExistsWithContent(temporary))
    {
        RemoveIfExists(temporary);
        return Kept(work, name, true);
    }
    // The converted file may have the recording's own name: it replaces it.
    if (!ReplaceFile(temporary, final))
    {
        RemoveIfExists(temporary);
        const SCompressionResult kept = Kept(work, name, true);
        ErrorBox("Cannot write file '%s'; the recording is kept as '%s'.", final, kept.file);
        return kept;
    }
    if (final != work)
        wxRemoveFile(work);
    return {final, true, false, false};
}

SCompressionResult CTrackCompressor::CompressMP3(const SCompressionJob& job, const wxString& work, const wxString& name,
                                                 const CCD* cd, int trackIndex)
{
    // file starts as the track's name, and the encoder replaces it with the name of the MP3 file
    // it wrote.
    wxString file = name;
    if (m_nCompressionType == kCompressExternalProgram)
    {
        if (!EncodeWithExternalProgram(work, file))
            return Kept(work, name);
    }
    else if (EncodeWithEncoderDll(work, file) != 0)
        return Kept(work, name);
    // Tags go into the finished MP3 file once it has its final name.
    if (job.writeInfos && !job.abSpan && cd)
        WriteMP3Tags(file, cd, trackIndex);
    return {file, true, false, false};
}

int CTrackCompressor::EncodeWithEncoderDll(const wxString& wav, wxString& file)
{
    const wxString name = file;
    // Every failure keeps the recording; the box says where.
    auto failureBox = [&](const wxString& text) { PlainBox(text + KeptNote(wav, name)); };
    const wxString libraryName =
        m_strEncoderLibrary.empty() ? CMp3EncoderLibrary::LibraryNameForType(m_nLibraryType) : m_strEncoderLibrary;
    CMp3EncoderLibrary library;
    switch (library.Load(libraryName))
    {
    case CMp3EncoderLibrary::ELoad::NotFound:
        failureBox("Error loading " + wxFileName(libraryName).GetFullName());
        return -1;
    case CMp3EncoderLibrary::ELoad::MissingEntryPoints:
        failureBox("Unable to get Encoder interface");
        return -1;
    case CMp3EncoderLibrary::ELoad::Loaded:
        break;
    }

    CWaveReader reader;
    if (reader.Open(wav) != 1)
    {
        ErrorBox("Cannot open input file '%s'%s", wav, KeptNote(wav, name));
        return -1;
    }
    // The stream is configured for 44100 Hz 16-bit stereo: the file must be that.
    const SWaveFormatEx format = SWaveFormatEx::FromBytes(reader.GetFormat());
    // Any other format is refused rather than resampled. A 48000 Hz or mono recording, for
    // example, stays as WAV, with a box.
    if (!format.IsPCM8Or16() || format.wBitsPerSample != 16 || format.nChannels != 2 || format.nSamplesPerSec != 44100)
    {
        failureBox(wxString::Format("The recording '%s' is not PCM sound of 44100 Hz, 16 bits, stereo; it was not "
                                    "encoded.",
                                    name));
        return -1;
    }
    // The MP3 file is written under a name of the run's own beside its
    // target, so no file of the user's is touched until it is complete.
    const wxString temporary = files::CreateOwnTempFileBeside(name, files::TempAccess::AsNewFile);
    wxFFile output;
    if (temporary.empty() || !output.Open(temporary, "wb"))
    {
        RemoveIfExists(temporary);
        failureBox("Error creating file");
        return -1;
    }
    // Every failure after the output is open closes it, deletes the partial MP3 and shows the box
    // with the kept-file note.
    auto failWith = [&](const wxString& text)
    {
        output.Close();
        RemoveIfExists(temporary);
        failureBox(text);
        return -1;
    };

    SEncoderStreamConfig config;
    long bitrate = 0;
    m_strBitrate.ToLong(&bitrate);
    // The bitrate text is narrowed to 16 bits: "128" becomes wBitrate 128.
    config.wBitrate = static_cast<std::uint16_t>(bitrate);
    config.bPrivate = m_nPrivateBit;
    config.bCRC = m_nChecksum;
    config.bCopyright = m_nCopyright;
    config.bOriginal = m_nOriginalBit;
    unsigned long samples = 0;
    unsigned long bufferSize = 0;
    CMp3EncoderLibrary::Stream stream = nullptr;
    // The library reports how many 16-bit samples one chunk takes and how large its output may be;
    // both buffers are sized from these.
    if (library.beInitStream(config, &samples, &bufferSize, &stream) != 0)
        return failWith("Error opening encoding stream");

    std::vector<std::uint8_t> outputBuffer;
    std::vector<std::int16_t> inputBuffer;
    try
    {
        // The sizes come from the library, so a huge value shows up as bad_alloc, which closes the
        // stream before failing.
        outputBuffer.resize(bufferSize);
        inputBuffer.resize(samples);
    }
    catch (const std::bad_alloc&)
    {
        library.beCloseStream(stream);
        return failWith("Out of memory");
    }

    // total and done count bytes of sample data.
    const std::uint32_t total = reader.GetDataSize();
    for (std::uint32_t done = 0; done < total;)
    {
        if (m_bCancel)
        {
            library.beCloseStream(stream);
            output.Close();
            RemoveIfExists(temporary);
            ShowProgress(wxString());
            return -1;
        }
        // 3 MB done of 12 MB shows 25%. The 64-bit product keeps done * 100 from overflowing.
        ShowProgress(get_string(482) +
                     wxString::Format(" (%d%%)...", static_cast<int>(std::uint64_t(done) * 100 / total)));
        // samples * 2 bytes fill the input buffer once, so 1152 samples read 2304 bytes. The last
        // chunk may be shorter, and n / 2 gives the encoder its sample count.
        const std::uint32_t n = std::min<std::uint32_t>(static_cast<std::uint32_t>(samples * 2), total - done);
        unsigned long written = 0;
        if (reader.Read(done, n, inputBuffer.data()) != 1)
        {
            library.beCloseStream(stream);
            return failWith(wxString::Format("Cannot read input file '%s'", wav));
        }
        if (library.beEncodeChunk(stream, n / 2, inputBuffer.data(), outputBuffer.data(), &written) != 0)
        {
            library.beCloseStream(stream);
            return failWith("beEncodeChunk() failed");
        }
        // Chunks with no output write nothing, and a short write fails the encoding.
        if (written && output.Write(outputBuffer.data(), written) != written)
        {
            library.beCloseStream(stream);
            return failWith("Write error");
        }
        done += n;
    }
    unsigned long written = 0;
    // Deinit flushes the encoder's last frames into the output buffer, and they are written like
    // any chunk.
    if (library.beDeinitStream(stream, outputBuffer.data(), &written) != 0)
    {
        library.beCloseStream(stream);
        return failWith("beExitStream failed");
    }
    if (written && output.Write(outputBuffer.data(), written) != written)
    {
        library.beCloseStream(stream);
        return failWith("Write error");
    }
    library.beCloseStream(stream);
    reader.Close();
    // The close is checked too, since buffered data is written at that point.
    if (!output.Close())
        return failWith("Write error");

    const wxString final = LibraryMp3Name(name);
    // The WAV goes only once the MP3 file has its name.
    if (!ReplaceFile(temporary, final))
        return failWith(wxString::Format("Cannot rename '%s' to '%s'", temporary, final));
    // A work file already named like the MP3 has just been replaced, so it is not removed.
    if (final != wav)
        wxRemoveFile(wav);
    // file gives CompressMP3 the name to tag and to store.
    file = final;
    ShowProgress(wxString());
    return 0;
}

bool CTrackCompressor::EncodeWithExternalProgram(const wxString& work, wxString& file)
{
    const wxString wav = file;
    // A program path shorter than 7 characters means no run: the recording is kept, with a box.
    if (m_strExternalExe.length() < 7)
    {
        PlainBox("Error Execute External Exe" + KeptNote(work, wav));
        return false;
    }
    const wxString output = ProgramMp3Name(wav);
    // The encoder reads a file of the run's own: a recording under its own
    // name moves to one for the time being.
    const wxString input = work == wav ? files::CreateOwnTempFileBeside(wav, files::TempAccess::AsNewFile) : work;
    // If the recording cannot be moved aside, any temporary file is removed and the recording
    // keeps its place.
    if (input.empty() || (input != work && !wxRenameFile(work, input, true)))
    {
        RemoveIfExists(input);
        PlainBox("Error Execute External Exe" + KeptNote(work, wav));
        return false;
    }
    ShowProgress(get_string(482) + "...");
    const CExternalEncoder::SResult run =
        CExternalEncoder::Run(CExternalEncoder::BuildArguments(m_strExternalExe, input, output), &m_bCancel);
    ShowProgress(wxString());
    // Success needs a started program, no cancel, exit code 0 and a non-empty output; only then is
    // the input removed.
    if (run.started && !m_bCancel && run.exitCode == 0 && ExistsWithContent(output))
    {
        wxRemoveFile(input);
        file = output;
        return true;
    }
    // The recording keeps its name; what a failed or stopped encoder wrote goes.
    if (run.started && output != wav)
        RemoveIfExists(output);
    // A recording moved aside for the run gets its own name back.
    if (input != work)
        wxRenameFile(input, work, true);
    // A cancel shows no box.
    if (m_bCancel)
        return false;
    if (!run.started)
        PlainBox("Error Execute External Exe" + KeptNote(work, wav));
    else
        PlainBox(wxString::Format("The external encoder did not write '%s' (exit code %d).", output, run.exitCode) +
                 KeptNote(work, wav));
    return false;
}

void CTrackCompressor::WriteMP3Tags(const wxString& file, const CCD* cd, int trackIndex)
{
    // cd must not be null; both callers check it before calling.
    const auto& tracks = cd->GetTracks();
    const CTrack* track =
        trackIndex >= 0 && trackIndex < static_cast<int>(tracks.size()) ? &tracks[trackIndex] : nullptr;
    CMp3Information info;
    info.m_nTrack = static_cast<std::uint32_t>(trackIndex + 1);
    info.m_nTrackCount = static_cast<std::uint32_t>(cd->GetTrackCount());
    // The artist by the sampler rule, as the WMA attributes have it.
    info.m_strArtist = CRecordFileNames::GetCreditedArtist(*cd, trackIndex);
    if (track)
    {
        info.m_strTitle = track->m_szTitel;
        info.m_strComment = track->m_szKommentar;
    }
    info.m_strAlbum = cd->m_szTitel;
    const CDataBase* db = cd->GetDataBase();
    // Without a database the year is always taken; with one, only when its date format is not
    // DateFree.
    if (!db || db->m_cDateFormat != DateFree)
        info.m_strYear = cd->m_szDatum.Left(4);
    CAudorin::WriteMP3Information(file, info);
}
