/*
 * Keeps registry-style keys and typed values in one wxFileConfig file, held by a single
 * process-wide store behind a recursive mutex. A backslash key path is resolved part by part,
 * ignoring case, to a file group under a root group named after its root. The resolved group is
 * cached until a key is deleted or the store is reloaded. Values are stored as text with a type
 * prefix ("dword:", "sz:", "hex:"), and names are escaped so that any name survives the file's
 * syntax. Writes mark the store dirty and save the whole file through an atomic replace, either at
 * once or, while a CWriteBatch lives, when the outermost batch ends.
 */
#include "registry/Registry.h"

#include "files/AtomicFile.h"

#include <wx/fileconf.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/tokenzr.h>
#include <wx/utils.h>

#include <map>
#include <memory>
#include <mutex>

namespace reg
{
namespace
{

// Names are stored as the config file can keep them: the characters it
// reserves for paths, control characters and a blank at the end (which it
// would drop or break its lines on) and a leading "!" are written as %XX; the empty name (a
// key's default value) as a lone "%", and ".key" so that it cannot meet the
// marker of an empty key.
const wxString kEmptyName = "%";
// The entry that keeps an empty key alive in the file.
const wxString kKeyMarker = ".key";

// Escapes a character as "%" plus two upper-case hex digits of its code, so "a/b" becomes "a%2Fb",
// "end " becomes "end%20" and "!x" becomes "%21x". Every escaped character is below 0x80, so two
// digits always suffice. "%" itself is escaped so that UnescapeName can tell a literal percent
// from an escape.
wxString EscapeName(const wxString& name)
{
    if (name.empty())
        return kEmptyName;
    if (name == kKeyMarker)
        return "%2Ekey";
    wxString escaped;
    for (size_t i = 0; i < name.length(); ++i)
    {
        wxUniChar c = name[i];
        // Only a blank in the last position is escaped; blanks inside the name stay as they are.
        bool endBlank = c == ' ' && i + 1 == name.length();
        // The config file takes a leading "!" for its mark of immutable entries.
        bool startMark = c == '!' && i == 0;
        if (c == '%' || c == '/' || c.GetValue() < 0x20 || c.GetValue() == 0x7F || endBlank || startMark)
            escaped += wxString::Format("%%%02X", static_cast<unsigned>(c.GetValue()));
        else
            escaped += c;
    }
    return escaped;
}

// Gives the value of one hex digit in either case, or -1. On -1, UnescapeName keeps a "%" that is
// not followed by two hex digits as it stands.
int HexDigit(wxUniChar c)
{
    if (c >= '0' && c <= '9')
        return static_cast<int>(c.GetValue() - '0');
    if (c >= 'A' && c <= 'F')
        return static_cast<int>(c.GetValue() - 'A' + 10);
    if (c >= 'a' && c <= 'f')
        return static_cast<int>(c.GetValue() - 'a' + 10);
    return -1;
}

// Reverses EscapeName: each "%" followed by two hex digits becomes that character and the loop
// skips the digits, so "%2Fx" gives "/x". The lone "%" gives the empty name. "%2Ekey" needs no
// special case, since decoding it yields ".key".
wxString UnescapeName(const wxString& name)
{
    if (name == kEmptyName)
        return wxString();
    wxString plain;
    for (size_t i = 0; i < name.length(); ++i)
    {
        // The i + 2 < length test makes sure both digits exist; a "%" among the last two
        // characters is copied literally.
        if (name[i] == '%' && i + 2 < name.length())
        {
            int high = HexDigit(name[i + 1]), low = HexDigit(name[i + 2]);
            if (high >= 0 && low >= 0)
            {
                plain += wxUniChar(static_cast<unsigned>(high * 16 + low));
                i += 2;
                continue;
            }
        }
        plain += name[i];
    }
    return plain;
}

// Names the top-level group of each root in the file; any root other than LocalMachine maps to the
// current user's group.
const char* RootName(Root root)
{
    return root == Root::LocalMachine ? "HKEY_LOCAL_MACHINE" : "HKEY_CURRENT_USER";
}

// Each prefix gives a stored value its type; stored text that starts with none of them reads as
// ValueType::None.
const wxString kDWordPrefix = "dword:";
const wxString kStringPrefix = "sz:";
const wxString kBinaryPrefix = "hex:";

// The one in-memory copy of the file, loaded on first use. Callers hold mutex around every use of
// Config(), resolvedGroups and batchDepth. Because the mutex is recursive, a thread that already
// holds it may lock it again.
class CStore
{
public:
    std::recursive_mutex mutex;

    // Loads the file the first time it is needed, from the place GetStoreFile names at that
    // moment, and first creates its folder with owner-only permissions. Environment variables are
    // not expanded, so text containing "$" reads back unchanged.
    wxFileConfig& Config()
    {
        if (!m_config)
        {
            m_file = GetStoreFile();
            wxFileName::Mkdir(wxFileName(m_file).GetPath(), 0700, wxPATH_MKDIR_FULL);
            m_config = std::make_unique<wxFileConfig>(wxEmptyString, wxEmptyString, m_file, wxEmptyString,
                                                      wxCONFIG_USE_LOCAL_FILE);
            m_config->SetExpandEnvVars(false);
            m_config->SetUmask(0077);
        }
        return *m_config;
    }

    // Called after each change: outside a batch the change reaches the file now, inside a batch it
    // waits for the batch's end.
    void Written()
    {
        m_dirty = true;
        if (batchDepth == 0)
            Flush();
    }

    // wxFileConfig's own Flush deletes the file before it renames the new
    // one in; a crash between the two would lose every setting.
    void Flush()
    {
        if (m_dirty && m_config)
        {
            // Saves the whole configuration as UTF-8 into memory, then hands the bytes to
            // files::WriteFileAtomically instead of letting wxFileConfig write the file itself.
            wxMemoryOutputStream text;
            if (m_config->Save(text, wxConvUTF8))
            {
                std::string bytes(text.GetLength(), '\0');
                text.CopyTo(bytes.data(), bytes.size());
                if (!files::WriteFileAtomically(m_file, bytes, true))
                    wxLogError("Cannot write the settings to %s.", m_file);
            }
        }
        m_dirty = false;
    }

    // Writes pending changes before dropping the config, so nothing held back by a batch is lost.
    // The cache goes too, because the file read next may spell its groups differently.
    void Reset()
    {
        Flush();
        m_config.reset();
        resolvedGroups.clear();
    }

    // Nesting depth of the live CWriteBatch objects; Written flushes only at zero.
    int batchDepth = 0;
    // The groups key paths resolved to, as they are asked for: resolving
    // walks the file's groups part by part without regard to case, and the
    // start alone reads some hundred values. Only a delete forgets any.
    std::map<std::pair<Root, wxString>, wxString> resolvedGroups;

private:
    std::unique_ptr<wxFileConfig> m_config;
    wxString m_file;
    bool m_dirty = false;
};

// Function-local static: created on first use and shared by every thread and key.
CStore& Store()
{
    static CStore store;
    return store;
}

// Finds the stored spelling of a group (or an entry) below parent, matching
// without regard to case as the registry does; empty when there is none.
wxString FindStoredName(wxFileConfig& config, const wxString& parent, const wxString& escapedName, bool group)
{
    // The config's current path is left at parent afterwards.
    config.SetPath(parent);
    // An exact match is tried first, so the usual case needs no enumeration. Otherwise the first
    // name that matches ignoring case wins: with "Events" stored, "EVENTS" yields "Events".
    if (group ? config.HasGroup(escapedName) : config.HasEntry(escapedName))
        return escapedName;
    using Enumerator = bool (wxFileConfig::*)(wxString&, long&) const;
    // Member-function pointers let one loop walk either the groups or the entries of the current
    // path.
    Enumerator first = group ? &wxFileConfig::GetFirstGroup : &wxFileConfig::GetFirstEntry;
    Enumerator next = group ? &wxFileConfig::GetNextGroup : &wxFileConfig::GetNextEntry;
    wxString name;
    long cookie = 0;
    for (bool more = (config.*first)(name, cookie); more; more = (config.*next)(name, cookie))
    {
        if (name.IsSameAs(escapedName, false))
            return name;
    }
    return wxEmptyString;
}

wxString FindChildGroup(wxFileConfig& config, const wxString& parent, const wxString& escapedName)
{
    return FindStoredName(config, parent, escapedName, true);
}

wxString FindEntry(wxFileConfig& config, const wxString& group, const wxString& escapedName)
{
    return FindStoredName(config, group, escapedName, false);
}

// Resolves a backslash key path to its group in the file; with create, missing
// parts are made. Empty when the key does not exist.
wxString ResolveGroupInFile(wxFileConfig& config, Root root, const wxString& path, bool create)
{
    // Root::CurrentUser with "SOFTWARE\\Test" becomes "/HKEY_CURRENT_USER/SOFTWARE/Test", with
    // each part in the spelling already stored in the file.
    wxString group = wxString("/") + RootName(root);
    // Without the root group nothing below it can exist.
    if (!config.HasGroup(group) && !create)
        return wxEmptyString;
    // wxTOKEN_STRTOK drops empty parts, so a leading, trailing or doubled backslash changes
    // nothing, and an empty path resolves to the root group itself.
    wxStringTokenizer parts(path, "\\", wxTOKEN_STRTOK);
    while (parts.HasMoreTokens())
    {
        wxString part = EscapeName(parts.GetNextToken());
        wxString found = FindChildGroup(config, group, part);
        if (found.empty())
        {
            if (!create)
                return wxEmptyString;
            // A missing part takes the caller's spelling, escaped. Only the last group needs the
            // marker below, because each earlier group then holds a child group.
            found = part;
        }
        group += "/" + found;
    }
    if (create && !config.HasGroup(group))
    {
        // A group exists in the file only once it holds something: a marker
        // entry keeps an empty key alive, as an empty registry key is.
        config.SetPath(group);
        config.Write(kKeyMarker, wxString("1"));
    }
    return group;
}

// Looks up the exact (root, path) pair in the cache before walking the file. The key is
// case-sensitive, so "Test" and "TEST" become separate entries that resolve to the same group.
// Empty results are not cached, so a key created later is still found.
wxString ResolveGroup(CStore& store, Root root, const wxString& path, bool create)
{
    const auto key = std::make_pair(root, path);
    if (auto known = store.resolvedGroups.find(key); known != store.resolvedGroups.end())
        return known->second;
    wxString group = ResolveGroupInFile(store.Config(), root, path, create);
    if (!group.empty())
        store.resolvedGroups.emplace(key, group);
    return group;
}

// Returns the stored text with its type prefix, or nullopt when the key or the value is missing,
// which keeps an empty stored value apart from an absent one.
std::optional<wxString> ReadRaw(Root root, const wxString& path, const wxString& name)
{
    CStore& store = Store();
    std::lock_guard lock(store.mutex);
    wxFileConfig& config = store.Config();
    wxString group = ResolveGroup(store, root, path, false);
    if (group.empty())
        return std::nullopt;
    wxString entry = FindEntry(config, group, EscapeName(name));
    if (entry.empty())
        return std::nullopt;
    wxString value;
    config.Read(entry, &value);
    config.SetPath("/");
    return value;
}

// Creates the key path when needed, then writes under the stored spelling of an existing entry. A
// name that differs only in case therefore replaces that entry instead of adding a second one.
bool WriteRaw(Root root, const wxString& path, const wxString& name, const wxString& value)
{
    CStore& store = Store();
    std::lock_guard lock(store.mutex);
    wxFileConfig& config = store.Config();
    wxString group = ResolveGroup(store, root, path, true);
    wxString entry = FindEntry(config, group, EscapeName(name));
    if (entry.empty())
        entry = EscapeName(name);
    config.SetPath(group);
    bool ok = config.Write(entry, value);
    config.SetPath("/");
    store.Written();
    return ok;
}

// Produces two lower-case digits per byte, high nibble first: {0, 1, 0xff} becomes "0001ff".
wxString ToHex(const void* data, std::size_t length)
{
    static const char digits[] = "0123456789abcdef";
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    wxString hex;
    hex.reserve(length * 2);
    for (std::size_t i = 0; i < length; ++i)
    {
        hex += digits[bytes[i] >> 4];
        hex += digits[bytes[i] & 0x0f];
    }
    return hex;
}

// Reverses ToHex two characters at a time. An odd length, or a pair that ToULong cannot read in
// base 16, gives nullopt rather than partial bytes.
std::optional<Bytes> FromHex(const wxString& hex)
{
    if (hex.length() % 2 != 0)
        return std::nullopt;
    Bytes bytes;
    bytes.reserve(hex.length() / 2);
    for (std::size_t i = 0; i < hex.length(); i += 2)
    {
        unsigned long value = 0;
        if (!hex.Mid(i, 2).ToULong(&value, 16))
            return std::nullopt;
        bytes.push_back(static_cast<std::uint8_t>(value));
    }
    return bytes;
}

} // namespace

// Raises the depth under the store's lock; writes made meanwhile only mark the store dirty.
CWriteBatch::CWriteBatch()
{
    CStore& store = Store();
    std::lock_guard lock(store.mutex);
    ++store.batchDepth;
}

// Only the outermost batch's end writes the file, once for all the changes made while any batch
// lived.
CWriteBatch::~CWriteBatch()
{
    CStore& store = Store();
    std::lock_guard lock(store.mutex);
    if (--store.batchDepth == 0)
        store.Flush();
}

// An unset or empty XDG_CONFIG_HOME falls back to ~/.config. The variable is read on each call, so
// a Config() load after ReloadStore follows a changed value.
wxString GetStoreFile()
{
    wxString base;
    if (!wxGetEnv("XDG_CONFIG_HOME", &base) || base.empty())
        base = wxGetHomeDir() + "/.config";
    return base + "/melvora/registry.conf";
}

void ReloadStore()
{
    CStore& store = Store();
    std::lock_guard lock(store.mutex);
    store.Reset();
}

void FlushStore()
{
    CStore& store = Store();
    std::lock_guard lock(store.mutex);
    store.Flush();
}

bool KeyExists(const wxString& path, Root root)
{
    CStore& store = Store();
    std::lock_guard lock(store.mutex);
    // Resolving may move the config's current path, so it is set back to the root afterwards.
    bool exists = !ResolveGroup(store, root, path, false).empty();
    store.Config().SetPath("/");
    return exists;
}

// A missing key counts as deleted and writes nothing.
bool DeleteKey(const wxString& path, Root root)
{
    CStore& store = Store();
    std::lock_guard lock(store.mutex);
    wxFileConfig& config = store.Config();
    wxString group = ResolveGroup(store, root, path, false);
    config.SetPath("/");
    if (group.empty())
        return true;
    bool ok = config.DeleteGroup(group);
    // The whole cache is cleared, because it may hold the deleted group, groups below it, or other
    // spellings of them.
    store.resolvedGroups.clear();
    store.Written();
    return ok;
}

// Records the path and whether the key exists now. Later calls resolve the path again, so a copy,
// or a key whose group was deleted and recreated, sees the current state.
bool CRegistryKey::Open(const wxString& path, Root root)
{
    m_path = path;
    m_root = root;
    m_open = KeyExists(path, root);
    return m_open;
}

bool CRegistryKey::Create(const wxString& path, Root root)
{
    m_path = path;
    m_root = root;
    CStore& store = Store();
    std::lock_guard lock(store.mutex);
    // This first resolve, without create, tells whether the key already existed. Only a newly
    // created key, with its marker entry, is written to the file.
    bool existed = !ResolveGroup(store, root, path, false).empty();
    m_open = !ResolveGroup(store, root, path, true).empty();
    store.Config().SetPath("/");
    if (!existed)
        store.Written();
    return m_open;
}

// Classifies by prefix alone; stored text without a known prefix counts as absent.
ValueType CRegistryKey::GetValueType(const wxString& name) const
{
    if (!m_open)
        return ValueType::None;
    std::optional<wxString> raw = ReadRaw(m_root, m_path, name);
    if (!raw)
        return ValueType::None;
    if (raw->StartsWith(kDWordPrefix))
        return ValueType::DWord;
    if (raw->StartsWith(kStringPrefix))
        return ValueType::String;
    if (raw->StartsWith(kBinaryPrefix))
        return ValueType::Binary;
    return ValueType::None;
}

// A value of another type gives nullopt rather than a conversion: "dword:4294967294" yields
// 0xfffffffe, while "sz:5" yields nothing.
std::optional<std::uint32_t> CRegistryKey::QueryDWord(const wxString& name) const
{
    if (!m_open)
        return std::nullopt;
    std::optional<wxString> raw = ReadRaw(m_root, m_path, name);
    wxString digits;
    if (!raw || !raw->StartsWith(kDWordPrefix, &digits))
        return std::nullopt;
    unsigned long value = 0;
    if (!digits.ToULong(&value))
        return std::nullopt;
    return static_cast<std::uint32_t>(value);
}

std::optional<wxString> CRegistryKey::QueryString(const wxString& name) const
{
    if (!m_open)
        return std::nullopt;
    std::optional<wxString> raw = ReadRaw(m_root, m_path, name);
    wxString text;
    // The text after "sz:" is returned as it is, so a stored "sz:" gives an empty string that is
    // present.
    if (!raw || !raw->StartsWith(kStringPrefix, &text))
        return std::nullopt;
    return text;
}

std::optional<Bytes> CRegistryKey::QueryBinary(const wxString& name) const
{
    if (!m_open)
        return std::nullopt;
    std::optional<wxString> raw = ReadRaw(m_root, m_path, name);
    wxString hex;
    if (!raw || !raw->StartsWith(kBinaryPrefix, &hex))
        return std::nullopt;
    return FromHex(hex);
}

bool CRegistryKey::SetDWord(const wxString& name, std::uint32_t value)
{
    // Stored as decimal digits after the prefix, so 7 becomes "dword:7". Like the other setters,
    // it fails without writing when the key is not open.
    return m_open && WriteRaw(m_root, m_path, name, kDWordPrefix + wxString::Format("%u", value));
}

bool CRegistryKey::SetString(const wxString& name, const wxString& value)
{
    return m_open && WriteRaw(m_root, m_path, name, kStringPrefix + value);
}

bool CRegistryKey::SetBinary(const wxString& name, const Bytes& value)
{
    return SetBinary(name, value.data(), value.size());
}

bool CRegistryKey::SetBinary(const wxString& name, const void* data, std::size_t length)
{
    return m_open && WriteRaw(m_root, m_path, name, kBinaryPrefix + ToHex(data, length));
}

// Finds the entry ignoring case. Returns false when the key or the value is missing, and then the
// file is not written.
bool CRegistryKey::DeleteValue(const wxString& name)
{
    if (!m_open)
        return false;
    CStore& store = Store();
    std::lock_guard lock(store.mutex);
    wxFileConfig& config = store.Config();
    wxString group = ResolveGroup(store, m_root, m_path, false);
    wxString entry = group.empty() ? wxString() : FindEntry(config, group, EscapeName(name));
    // DeleteEntry is told not to delete the group when it becomes empty, so the key itself stays.
    bool ok = !entry.empty() && config.DeleteEntry(entry, false);
    config.SetPath("/");
    if (ok)
        store.Written();
    return ok;
}

// Lists the direct children of the key, unescaped back to the names the caller used. The marker
// entry is left out of the values, so a key created empty lists none.
std::vector<wxString> CRegistryKey::EnumNames(bool groups) const
{
    std::vector<wxString> names;
    if (!m_open)
        return names;
    CStore& store = Store();
    std::lock_guard lock(store.mutex);
    wxFileConfig& config = store.Config();
    wxString group = ResolveGroup(store, m_root, m_path, false);
    if (!group.empty())
    {
        config.SetPath(group);
        using Enumerator = bool (wxFileConfig::*)(wxString&, long&) const;
        Enumerator first = groups ? &wxFileConfig::GetFirstGroup : &wxFileConfig::GetFirstEntry;
        Enumerator next = groups ? &wxFileConfig::GetNextGroup : &wxFileConfig::GetNextEntry;
        wxString name;
        long cookie = 0;
        for (bool more = (config.*first)(name, cookie); more; more = (config.*next)(name, cookie))
        {
            if (groups || name != kKeyMarker)
                names.push_back(UnescapeName(name));
        }
    }
    config.SetPath("/");
    return names;
}

std::vector<wxString> CRegistryKey::EnumSubKeys() const
{
    return EnumNames(true);
}

std::vector<wxString> CRegistryKey::EnumValues() const
{
    return EnumNames(false);
}

// Builds the child path by joining with a backslash; asking a closed key gives a closed key.
CRegistryKey CRegistryKey::OpenSubKey(const wxString& name) const
{
    CRegistryKey key;
    if (m_open)
        key.Open(m_path + "\\" + name, m_root);
    return key;
}

CRegistryKey CRegistryKey::CreateSubKey(const wxString& name) const
{
    CRegistryKey key;
    if (m_open)
        key.Create(m_path + "\\" + name, m_root);
    return key;
}

// Deletes the child and everything below it; returns false when this key is not open.
bool CRegistryKey::DeleteSubKey(const wxString& name)
{
    return m_open && DeleteKey(m_path + "\\" + name, m_root);
}

} // namespace reg
