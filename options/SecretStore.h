#pragma once

#include <QString>
#include <optional>

// A small keyring of secrets by name.
class SecretStore
{
public:
    virtual ~SecretStore() = default;
    // The secret stored under the key: "" when none is stored, empty when no keyring answered.
    virtual std::optional<QString> read(const QString& key) = 0;
    // Stores the secret; false when no keyring answered.
    virtual bool write(const QString& key, const QString& secret) = 0;
    // Removes the secret; false when no keyring answered.
    virtual bool remove(const QString& key) = 0;
};

// The desktop keyring through qtkeychain (libsecret or KWallet on Linux, the credential store
// on Windows). Each call waits for its job, at most a few seconds.
class KeychainStore : public SecretStore
{
public:
    explicit KeychainStore(QString service = QStringLiteral("Quorvex"));
    std::optional<QString> read(const QString& key) override;
    bool write(const QString& key, const QString& secret) override;
    bool remove(const QString& key) override;

private:
    QString m_service;
};

// The key the proxy password is kept under.
inline QString ProxyPasswordKey()
{
    return QStringLiteral("ProxyPass");
}
