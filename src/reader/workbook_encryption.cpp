/*
 * Decrypts a workbook stream after proving that the built-in password fits it.
 * DecryptWorkbookStream reads the scheme's version from the FILEPASS data, builds the matching
 * BlockKeys from password and salt, and checks them against the stored verifier before the stream
 * is touched. Decrypt then asks the keys for a new RC4 key per 1024-byte block and walks the
 * records. The result has the length and record layout of the input. An unknown scheme, data that
 * is too short and a failed verifier all end in kLocked.
 */
#include "reader/workbook_encryption.h"

#include <QCryptographicHash>
#include <QtEndian>

#include <array>
#include <utility>

namespace tovami {
namespace {

const Failure kLocked{"パスワードで保護されています。"};

class Rc4 {
 public:
  // The key must not be empty, since its bytes are taken modulo its size; a 16-byte key is run
  // through 16 times.
  explicit Rc4(QByteArrayView key) {
    for (int i = 0; i < 256; ++i) state_[i] = static_cast<quint8>(i);
    quint8 j = 0;
    for (int i = 0; i < 256; ++i) {
      j = static_cast<quint8>(j + state_[i] + static_cast<quint8>(key[i % key.size()]));
      std::swap(state_[i], state_[j]);
    }
  }
  quint8 Next() {
    i_ = static_cast<quint8>(i_ + 1);
    j_ = static_cast<quint8>(j_ + state_[i_]);
    std::swap(state_[i_], state_[j_]);
    return state_[static_cast<quint8>(state_[i_] + state_[j_])];
  }
  // XOR turns cipher text into plain text and back. The state moves on with every byte, so a
  // second call continues the key stream where the first one stopped.
  QByteArray Apply(QByteArrayView bytes) {
    QByteArray out(bytes.size(), '\0');
    for (qsizetype k = 0; k < bytes.size(); ++k) out[k] = static_cast<char>(bytes[k] ^ Next());
    return out;
  }

 private:
  std::array<quint8, 256> state_{};
  quint8 i_ = 0;
  quint8 j_ = 0;
};

// Low byte first on any host and without a terminator: "V" becomes 56 00.
QByteArray Utf16(const QString& text) {
  QByteArray bytes;
  for (const QChar c : text) bytes.append(char(c.unicode() & 0xFF)).append(char(c.unicode() >> 8));
  return bytes;
}

QByteArray LittleEndian(quint32 value) {
  QByteArray bytes(4, '\0');
  qToLittleEndian(value, bytes.data());
  return bytes;
}

// The key of each 1024-byte block of the stream, from a password.
class BlockKeys {
 public:
  virtual ~BlockKeys() = default;
  virtual QByteArray Key(quint32 block) const = 0;
};

// RC4 with MD5, as Excel 97 to 2000 encrypt.
class Md5Keys final : public BlockKeys {
 public:
  Md5Keys(const QString& password, QByteArrayView salt) {
    const QByteArray first = QCryptographicHash::hash(Utf16(password), QCryptographicHash::Md5).left(5);
    QByteArray repeated;
    // Sixteen rounds of 5 hash bytes and the 16-byte salt give 336 bytes to hash.
    for (int i = 0; i < 16; ++i) repeated += first + salt.toByteArray();
    base_ = QCryptographicHash::hash(repeated, QCryptographicHash::Md5).left(5);
  }
  // Only 5 bytes of base_ go in, but the whole 16-byte digest is the RC4 key.
  QByteArray Key(quint32 block) const override {
    return QCryptographicHash::hash(base_ + LittleEndian(block), QCryptographicHash::Md5);
  }

 private:
  QByteArray base_;
};

// RC4 with SHA-1 through the CryptoAPI, as Excel 2002 and 2003 encrypt.
class Sha1Keys final : public BlockKeys {
 public:
  // `keyBits` must be a multiple of 8 and at most 160, the length of a SHA-1 digest; the caller
  // checks both. 128 bits keep 16 bytes of the digest.
  Sha1Keys(const QString& password, QByteArrayView salt, int keyBits) : bytes_(keyBits / 8) {
    base_ = QCryptographicHash::hash(salt.toByteArray() + Utf16(password), QCryptographicHash::Sha1);
  }
  QByteArray Key(quint32 block) const override {
    QByteArray key =
        QCryptographicHash::hash(base_ + LittleEndian(block), QCryptographicHash::Sha1).left(bytes_);
    // A 40-bit key is used as 128 bits with zeros after it.
    if (bytes_ == 5) key += QByteArray(11, '\0');
    return key;
  }

 private:
  QByteArray base_;
  int bytes_;
};

// Records that stay in the clear: BOF, FILEPASS, USREXCL, FILELOCK, INTERFACEHDR, RRDINFO and RRDHEAD.
bool StaysPlain(quint16 type) {
  switch (type) {
    case 0x0809:
    case 0x002F:
    case 0x0194:
    case 0x0195:
    case 0x00E1:
    case 0x0196:
    case 0x0138:
      return true;
    default:
      return false;
  }
}

QByteArray Decrypt(const QByteArray& stream, const BlockKeys& keys) {
  // The key stream runs over the whole stream, anew at every 1024 bytes, record headers included.
  QByteArray pad(stream.size(), '\0');
  // The last block may be short: 2500 bytes make blocks 0 to 2, the last from 2048 to 2499.
  for (qsizetype block = 0; block * 1024 < stream.size(); ++block) {
    Rc4 cipher(keys.Key(static_cast<quint32>(block)));
    const qsizetype end = qMin(stream.size(), (block + 1) * 1024);
    for (qsizetype at = block * 1024; at < end; ++at) pad[at] = static_cast<char>(cipher.Next());
  }
  // Starting from a copy leaves the headers, the plain records and a tail of fewer than 4 bytes as
  // they were.
  QByteArray plain = stream;
  qsizetype at = 0;
  while (at + 4 <= stream.size()) {
    const auto type = qFromLittleEndian<quint16>(stream.data() + at);
    const auto length = qFromLittleEndian<quint16>(stream.data() + at + 2);
    const qsizetype dataAt = at + 4;
    const qsizetype end = qMin(stream.size(), dataAt + length);
    if (!StaysPlain(type)) {
      // A BOUNDSHEET's position of its sheet stays in the clear.
      const qsizetype from = type == 0x0085 ? qMin(end, dataAt + 4) : dataAt;
      // The pad is indexed by position in the stream, so bytes that stay plain still use up their
      // share of it and later records remain aligned.
      for (qsizetype k = from; k < end; ++k) plain[k] = static_cast<char>(stream[k] ^ pad[k]);
    }
    // A length that runs past the end was clamped for the data only; here it carries `at` beyond
    // the stream and ends the loop. An empty record still advances by its 4-byte header.
    at = dataAt + length;
  }
  return plain;
}

}  // namespace

Result<QByteArray> DecryptWorkbookStream(const QByteArray& stream, QByteArrayView filePass) {
  static const QString kDefaultPassword = QStringLiteral("VelvetSweatshop");
  // Reading beyond the data yields 0, so an empty `filePass` fails the first check instead of
  // being read out of bounds.
  const auto word = [&](qsizetype at) {
    return at + 2 <= filePass.size() ? qFromLittleEndian<quint16>(filePass.data() + at) : quint16{0};
  };
  const auto longWord = [&](qsizetype at) {
    return at + 4 <= filePass.size() ? qFromLittleEndian<quint32>(filePass.data() + at) : quint32{0};
  };
  if (word(0) != 1) return kLocked;  // XOR obfuscation
  const quint16 major = word(2);
  const quint16 minor = word(4);
  if (major == 1 && minor == 1) {
    // 6 bytes of type and version, then salt, encrypted verifier and encrypted hash of 16 bytes
    // each: 54.
    if (filePass.size() < 54) return kLocked;
    const Md5Keys keys(kDefaultPassword, filePass.sliced(6, 16));
    Rc4 check(keys.Key(0));
    // Verifier and hash share one run of the key stream for block 0, so they must be decrypted in
    // this order with the same cipher.
    const QByteArray verifier = check.Apply(filePass.sliced(22, 16));
    const QByteArray hash = check.Apply(filePass.sliced(38, 16));
    if (QCryptographicHash::hash(verifier, QCryptographicHash::Md5) != hash) return kLocked;
    return Decrypt(stream, keys);
  }
  if (major >= 2 && major <= 4 && minor == 2) {
    // Flags, the header's size, the header (of which the key size), then salt, verifier and its hash.
    const quint32 headerSize = longWord(10);
    const qsizetype header = 14;
    quint32 keyBits = longWord(header + 16);
    if (keyBits == 0) keyBits = 40;
    const qsizetype verifierAt = header + headerSize;
    // With a header of 52 bytes, verifierAt is 66 and the data must hold at least 126 bytes. This
    // check has to come before the `sliced` calls, which require their range to exist.
    if (keyBits % 8 != 0 || keyBits > 160 || verifierAt + 4 + 16 + 16 + 4 + 20 > filePass.size())
      return kLocked;
    const quint32 saltSize = longWord(verifierAt);
    if (saltSize != 16) return kLocked;
    const Sha1Keys keys(kDefaultPassword, filePass.sliced(verifierAt + 4, 16), static_cast<int>(keyBits));
    Rc4 check(keys.Key(0));
    const QByteArray verifier = check.Apply(filePass.sliced(verifierAt + 20, 16));
    // The 4 bytes at verifierAt + 36 are stepped over without advancing the cipher; the hash
    // follows the verifier directly in the key stream.
    const QByteArray hash = check.Apply(filePass.sliced(verifierAt + 40, 20));
    if (QCryptographicHash::hash(verifier, QCryptographicHash::Sha1) != hash) return kLocked;
    return Decrypt(stream, keys);
  }
  return kLocked;
}

}  // namespace tovami
