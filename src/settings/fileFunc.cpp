/*
 * Implements the settings read and write helpers on IniDocument for edits and IniValues for reads.
 * A single-key write builds an IniFileEdit, sets one key and commits it. The edit parses the
 * existing file when it is constructed, and Commit writes the serialised whole, refusing when an
 * existing file could not be read. Each read that takes a file name parses the whole file into
 * IniValues again. Integer and bool reads share ParseIniInteger, and any nonzero integer reads as
 * true.
 */
#include "settings/fileFunc.h"

#include "common/FileIO.h"
#include "settings/IniDocument.h"

#include <charconv>
#include <utility>

namespace kelvane {
namespace {

// Each single write is an edit holding one key, so it follows the same keep-and-replace rules as a
// batch.
Status WriteValue(const std::string& file, std::string_view section, std::string_view key, std::string_view value)
{
    IniFileEdit edit(file);
    edit.SetString(section, key, value);
    return edit.Commit();
}

} // namespace

IniFileEdit::IniFileEdit(std::string file) : m_file(std::move(file))
{
    // A missing file starts empty; one that exists but cannot be read must not be replaced by a file
    // holding only these keys, so that counts as a refused write.
    if (FileExists(m_file)) {
        if (const auto bytes = ReadFileBytes(m_file)) {
            m_document = IniDocument::Parse(bytes.value());
        } else {
            m_unreadable = bytes.message();
        }
    }
}

void IniFileEdit::SetBool(std::string_view section, std::string_view key, bool value)
{
    // Written as "1" or "0", which ReadIniBool reads back as nonzero or zero.
    m_document.Set(section, key, value ? "1" : "0");
}

void IniFileEdit::SetInteger(std::string_view section, std::string_view key, int32_t value)
{
    m_document.Set(section, key, std::to_string(value));
}

void IniFileEdit::SetString(std::string_view section, std::string_view key, std::string_view value)
{
    m_document.Set(section, key, value);
}

std::string IniFileEdit::Content() const
{
    return m_document.Serialize();
}

Status IniFileEdit::Commit()
{
    // Checked before writing, so the unreadable file is left as it is rather than replaced.
    if (m_unreadable) {
        return Status::Error(UnableToWrite(m_file, *m_unreadable));
    }
    if (const Status written = WriteFileAtomically(m_file, Content()); !written) {
        return Status::Error(UnableToWrite(m_file, written.message()));
    }
    return Status::Ok();
}

Status DeleteIniKey(const std::string& file, std::string_view section, std::string_view key)
{
    // A missing file has nothing to remove and is not created.
    if (!FileExists(file)) {
        return Status::Ok();
    }
    const auto bytes = ReadFileBytes(file);
    if (!bytes) {
        return Status::Error(UnableToWrite(file, bytes.message()));
    }
    IniDocument doc = IniDocument::Parse(bytes.value());
    // An absent key leaves the file untouched, with no rewrite.
    if (!doc.Remove(section, key)) {
        return Status::Ok();
    }
    if (const Status written = WriteFileAtomically(file, doc.Serialize()); !written) {
        return Status::Error(UnableToWrite(file, written.message()));
    }
    return Status::Ok();
}

std::optional<int32_t> ParseIniInteger(std::string_view text)
{
    // Needs at least one digit after the prefix; "0x" alone falls through to the decimal parse and
    // fails. For example, "0x10" reads as 16 and "0xFFFFFFFF" as -1. A sign after the prefix, or
    // more digits than fit in 32 bits, fail from_chars.
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        const std::string_view digits = text.substr(2);
        uint32_t value = 0;
        const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value, 16);
        if (ec != std::errc() || end != digits.data() + digits.size()) {
            return std::nullopt;
        }
        // Eight hex digits fill all 32 bits, so 0xFFFFFFFF is -1 as on the platform that wrote it.
        return static_cast<int32_t>(value);
    }
    // from_chars does not accept a leading '+', so it is stripped here. "+-5" is refused, since it
    // would otherwise read as -5. A lone "+" leaves the text empty and is caught below.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-') {
            return std::nullopt;
        }
    }
    int32_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, 10);
    // The end check refuses trailing text such as "12abc". Values outside int32_t, such as
    // "2147483648", give an error code.
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) {
        return std::nullopt;
    }
    return value;
}

bool ReadIniBool(const std::string& file, std::string_view section, std::string_view key, bool defaultValue)
{
    // Each call reads and parses the whole file again; reads at one moment are cheaper through
    // ReadIniValues.
    return ReadIniBool(ReadIniValues(file), section, key, defaultValue);
}

Status WriteIniBool(const std::string& file, std::string_view section, std::string_view key, bool value)
{
    return WriteValue(file, section, key, value ? "1" : "0");
}

int32_t ReadIniInteger(const std::string& file, std::string_view section, std::string_view key, int32_t defaultValue)
{
    return ReadIniInteger(ReadIniValues(file), section, key, defaultValue);
}

Status WriteIniInteger(const std::string& file, std::string_view section, std::string_view key, int32_t value)
{
    return WriteValue(file, section, key, std::to_string(value));
}

std::string ReadIniString(const std::string& file, std::string_view section, std::string_view key,
                          std::string_view defaultValue)
{
    return ReadIniString(ReadIniValues(file), section, key, defaultValue);
}

Status WriteIniString(const std::string& file, std::string_view section, std::string_view key, std::string_view value)
{
    return WriteValue(file, section, key, value);
}

IniValues ReadIniValues(const std::string& file)
{
    // A failed read can mean a missing file, so FileExists below tells a first start from an
    // unreadable file.
    auto bytes = ReadFileBytes(file);
    if (bytes) {
        return IniValues::Parse(std::move(bytes).value());
    }
    // Only a file that is there counts as unreadable: a missing one is a first start.
    return FileExists(file) ? IniValues::Unreadable(bytes.message()) : IniValues();
}

bool ReadIniBool(const IniValues& values, std::string_view section, std::string_view key, bool defaultValue)
{
    // For example, "2" and "-1" read as true and "0x0" as false. Text that is not an integer, such
    // as "yes", gives the default.
    return ReadIniInteger(values, section, key, defaultValue ? 1 : 0) != 0;
}

int32_t ReadIniInteger(const IniValues& values, std::string_view section, std::string_view key, int32_t defaultValue)
{
    const auto text = values.Get(section, key);
    if (!text) {
        return defaultValue;
    }
    // A value that does not parse gives the default, just as a missing key does.
    return ParseIniInteger(*text).value_or(defaultValue);
}

std::string ReadIniString(const IniValues& values, std::string_view section, std::string_view key,
                          std::string_view defaultValue)
{
    // The default applies only when the section or key is absent; a key that is present gives its
    // stored text.
    return values.Get(section, key).value_or(std::string(defaultValue));
}

} // namespace kelvane
