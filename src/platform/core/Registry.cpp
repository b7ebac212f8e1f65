/*
 * Answers registry queries only from the active RegistryScript; with none, each query keeps the
 * default errorFileNotFound. Keys are stored under the root in hex plus the lower-cased path, and
 * values under lower-cased names, so lookups ignore letter case.
 */
#include "platform/core/Registry.h"

namespace platform {

namespace {

QString keyId(quint32 root, const QString& keyPath)
{
    // For example, root 0x80000002 and path Software\X give "80000002\software\x".
    return QString::number(root, 16) + QLatin1Char('\\') + keyPath.toLower();
}
} // namespace

RegistryValue queryRegistryValue(quint32 root, const QString& keyPath, const QString& valueName, quint32 access,
                                 int bufferSize)
{
    RegistryValue result;
    const RegistryScript::Key* key =
        RegistryScript::active() ? RegistryScript::active()->findKey(root, keyPath) : nullptr;
    if (!key)
        return result;
    // Any requested access bit outside the key's granted mask refuses the open. A key left
    // unrestricted grants 0xFFFFFFFF and so never refuses.
    if ((access & ~key->grantedAccess) != 0) {
        result.result = errorAccessDenied;
        return result;
    }
    const auto value = key->values.constFind(valueName.toLower());
    if (value == key->values.constEnd())
        return result;
    // The type is set before the size check, so an errorMoreData result still carries it.
    result.type = value->type;
    if (value->data.size() > bufferSize) {
        result.result = errorMoreData;
        return result;
    }
    result.result = errorSuccess;
    result.data = value->data;
    return result;
}

RegistryScript& RegistryScript::setValue(quint32 root, const QString& keyPath, const QString& valueName, quint32 type,
                                         const QByteArray& data)
{
    key(root, keyPath).values.insert(valueName.toLower(), {type, data});
    return *this;
}

RegistryScript& RegistryScript::restrictKey(quint32 root, const QString& keyPath, quint32 grantedAccess)
{
    key(root, keyPath).grantedAccess = grantedAccess;
    return *this;
}

RegistryScript::Key& RegistryScript::key(quint32 root, const QString& keyPath)
{
    return m_keys[keyId(root, keyPath)];
}

const RegistryScript::Key* RegistryScript::findKey(quint32 root, const QString& keyPath) const
{
    const auto found = m_keys.constFind(keyId(root, keyPath));
    return found == m_keys.constEnd() ? nullptr : &*found;
}

} // namespace platform
