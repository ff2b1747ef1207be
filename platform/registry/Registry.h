#pragma once

// The settings store in place of the Windows registry: keys are backslash
// paths ("SOFTWARE\\Korvel\\Melvora 2001\\Events"), values are typed (DWORD,
// text, binary) and an absent value is told apart from an empty one. Everything
// lives in one wxFileConfig file under $XDG_CONFIG_HOME.

#include <wx/string.h>

#include <cstdint>
#include <optional>
#include <vector>

namespace reg
{

enum class ValueType
{
    None,
    DWord,
    String,
    Binary
};

// The top-level keys. Only the current user's key is used by the program;
// the others exist so that code ported key by key keeps its shape.
enum class Root
{
    CurrentUser,
    LocalMachine
};

using Bytes = std::vector<std::uint8_t>;

// An open key. Cheap to copy: it is only the path of the key in the store.
class CRegistryKey
{
public:
    CRegistryKey() = default;

    // Opens an existing key; false when it does not exist.
    bool Open(const wxString& path, Root root = Root::CurrentUser);
    // Opens a key, creating it and its parents when missing.
    bool Create(const wxString& path, Root root = Root::CurrentUser);
    void Close() { m_open = false; }
    bool IsOpen() const { return m_open; }
    const wxString& GetPath() const { return m_path; }

    ValueType GetValueType(const wxString& name) const;
    bool HasValue(const wxString& name) const { return GetValueType(name) != ValueType::None; }

    std::optional<std::uint32_t> QueryDWord(const wxString& name) const;
    std::optional<wxString> QueryString(const wxString& name) const;
    std::optional<Bytes> QueryBinary(const wxString& name) const;

    bool SetDWord(const wxString& name, std::uint32_t value);
    bool SetString(const wxString& name, const wxString& value);
    bool SetBinary(const wxString& name, const Bytes& value);
    bool SetBinary(const wxString& name, const void* data, std::size_t length);

    bool DeleteValue(const wxString& name);

    std::vector<wxString> EnumSubKeys() const;
    std::vector<wxString> EnumValues() const;
    // Opens or creates a sub-key of this key.
    CRegistryKey OpenSubKey(const wxString& name) const;
    CRegistryKey CreateSubKey(const wxString& name) const;
    // Deletes a sub-key with everything below it.
    bool DeleteSubKey(const wxString& name);

private:
    // The names of the sub-keys (groups) or of the values.
    std::vector<wxString> EnumNames(bool groups) const;

    wxString m_path;
    Root m_root = Root::CurrentUser;
    bool m_open = false;
};

// Whether a key exists.
bool KeyExists(const wxString& path, Root root = Root::CurrentUser);
// Deletes a key with everything below it; true when it is gone afterwards.
bool DeleteKey(const wxString& path, Root root = Root::CurrentUser);

// Holds back writing the file while it lives, so that many values written in
// a row (a whole settings object) reach the file once. Nests.
class CWriteBatch
{
public:
    CWriteBatch();
    ~CWriteBatch();
    CWriteBatch(const CWriteBatch&) = delete;
    CWriteBatch& operator=(const CWriteBatch&) = delete;
};

// The store's file: $XDG_CONFIG_HOME/melvora/registry.conf (default
// ~/.config). Writes reach the file at once (through a temporary file).
wxString GetStoreFile();
// Drops the in-memory store so that the next access reads the file again,
// at the place $XDG_CONFIG_HOME names now (tests point it elsewhere).
void ReloadStore();
// Writes what was written so far to the file now, also inside a write batch:
// for a program that must end at once.
void FlushStore();

} // namespace reg
