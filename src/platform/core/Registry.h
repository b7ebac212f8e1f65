#pragma once

#include "platform/core/TestScript.h"

#include <QByteArray>
#include <QHash>
#include <QString>

namespace platform {

// The registry as the Windows API gives it: a value is read by opening its key with an access mask,
// querying the value into a buffer of a fixed size, and closing the key. Nothing here writes to it.
// On this platform the store is empty, so every query fails as a missing key would; tests fill it.

constexpr quint32 hkeyLocalMachine = 0x80000002;

constexpr quint32 regSz = 1;
constexpr quint32 regDword = 4;

constexpr long errorSuccess = 0;
constexpr long errorFileNotFound = 2;
constexpr long errorAccessDenied = 5;
constexpr long errorMoreData = 234;

struct RegistryValue
{
    long result = errorFileNotFound; // 0 when the value was read
    quint32 type = 0;
    QByteArray data; // the bytes written into the buffer
};

// Opens `keyPath` under `root` with `access`, queries `valueName` into a buffer of `bufferSize` bytes
// and closes the key. A value that does not fit the buffer gives errorMoreData and no data.
RegistryValue queryRegistryValue(quint32 root, const QString& keyPath, const QString& valueName, quint32 access,
                                 int bufferSize);

// Test mode: while a Script lives, queries read the keys and values it holds. Key paths and value
// names are matched without regard to letter case, as the registry does.
class RegistryScript : public TestScript<RegistryScript>
{
public:
    RegistryScript& setValue(quint32 root, const QString& keyPath, const QString& valueName, quint32 type,
                             const QByteArray& data);
    // The key exists, but opening it asks for more than `grantedAccess` and is refused.
    RegistryScript& restrictKey(quint32 root, const QString& keyPath, quint32 grantedAccess);

private:
    friend RegistryValue queryRegistryValue(quint32, const QString&, const QString&, quint32, int);

    struct Value
    {
        quint32 type;
        QByteArray data;
    };
    struct Key
    {
        quint32 grantedAccess = 0xFFFFFFFF;
        QHash<QString, Value> values;
    };
    Key& key(quint32 root, const QString& keyPath);
    const Key* findKey(quint32 root, const QString& keyPath) const;

    QHash<QString, Key> m_keys;
};

} // namespace platform
