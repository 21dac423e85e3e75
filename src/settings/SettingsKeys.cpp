/*
 * Turns a SettingsKey into reads and writes of the INI file, each read starting from the key's
 * stored text or its absent default.
 */
#include "settings/SettingsKeys.h"

QString ReadText(const IniFile &ini, const SettingsKey &key)
{
    return ini.readString(QLatin1String(key.section), QLatin1String(key.name), QLatin1String(key.absent));
}

std::optional<int> ReadInteger(const IniFile &ini, const SettingsKey &key)
{
    bool ok = false;
    // A missing key's "None" fails here, and so does any other text that is not a number.
    const int value = ReadText(ini, key).toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

bool ReadTrueFalse(const IniFile &ini, const SettingsKey &key)
{
    return ReadText(ini, key) == QLatin1String("true");
}

bool ReadOneZero(const IniFile &ini, const SettingsKey &key)
{
    return ReadText(ini, key) != QLatin1String("0");
}

IniEntry Entry(const SettingsKey &key, const QString &value)
{
    return {QLatin1String(key.section), QLatin1String(key.name), value};
}
