#pragma once

// The tag module (libaudorin_id3.so, beside libaudorin.so), which alone links
// TagLib: opened when a tag is first read or written rather than at the
// program's start, and kept for the rest of the run.

#include "id3/Id3Interface.h"

#include <wx/string.h>

#include <memory>

class CId3Module
{
public:
    ~CId3Module();
    CId3Module(const CId3Module&) = delete;
    CId3Module& operator=(const CId3Module&) = delete;

    // The module beside this library, opened on the first call (once, also
    // when several threads ask at the same time); null when it is missing,
    // cannot be loaded or does not offer this interface.
    static const CId3Module* Get();

    // Opens the module at path; null when that fails.
    static std::unique_ptr<CId3Module> Open(const wxString& path);

    // The file the module is looked for in: beside libaudorin.so.
    static wxString DefaultPath();

    MelId3ReadFn Read = nullptr;
    MelId3WriteFn Write = nullptr;

private:
    explicit CId3Module(void* handle) : m_handle(handle) {}
    bool Resolve();

    void* m_handle = nullptr;
};
