// Access databases as rosters through libmdb.

// libmdb's header needs GLib's declarations first.
#include <glib.h>
#include <mdbtools.h>

#include <QFile>

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "formats/roster_values.h"
#include "reader/rosters.h"

namespace tovami {
namespace {

// Memos longer than libmdb's bind buffer would be cut without a word.
constexpr size_t kBindSize = size_t{256} << 10;

struct MdbClose {
  void operator()(MdbHandle* mdb) const { mdb_close(mdb); }
};
using Database = std::unique_ptr<MdbHandle, MdbClose>;

struct TableFree {
  void operator()(MdbTableDef* table) const { mdb_free_tabledef(table); }
};

// libmdb reads Jet 4 text as UCS-2, which turns a character beyond the BMP such as 𠮷 into "??", and Jet 3
// text as Latin-1 whatever the database's code page.
void UseTrueTextEncoding(MdbHandle& mdb) {
  const char* encoding = nullptr;
  if (mdb.f->jet_version != MDB_VER_JET3)
    encoding = "UTF-16LE";
  else if (mdb.f->code_page == 932)
    encoding = "CP932";
  if (!encoding) return;
  // iconv says "no converter" with the pointer whose bits are all ones.
  const auto failed = [](iconv_t handle) { return reinterpret_cast<std::intptr_t>(handle) == -1; };
  iconv_t converter = iconv_open("UTF-8", encoding);
  if (failed(converter)) return;
  if (!failed(mdb.iconv_in)) iconv_close(mdb.iconv_in);
  mdb.iconv_in = converter;
}

Result<Database> OpenDatabase(const QString& path) {
  Database mdb(mdb_open(QFile::encodeName(path).constData(), MDB_NOFLAGS));
  if (!mdb) return Failure{"Access のデータベースとして開けませんでした。"};
  UseTrueTextEncoding(*mdb);
  mdb_set_bind_size(mdb.get(), kBindSize);
  mdb_set_boolean_fmt_numbers(mdb.get());
  if (!mdb_read_catalog(mdb.get(), MDB_TABLE)) return Failure{"データベースの表の一覧が壊れています。"};
  return mdb;
}

// The user's own tables; the catalogue's flags mark system (1) and hidden (8) ones. Linked tables are of
// another object type and never in the list.
std::vector<MdbCatalogEntry*> UserTables(MdbHandle& mdb) {
  std::vector<MdbCatalogEntry*> tables;
  for (guint i = 0; i < mdb.num_catalog; ++i) {
    auto* entry = static_cast<MdbCatalogEntry*>(g_ptr_array_index(mdb.catalog, i));
    if (entry->object_type == MDB_TABLE && mdb_is_user_table(entry) && !(entry->flags & 9))
      tables.push_back(entry);
  }
  return tables;
}

RosterColumnKind KindOf(int type) {
  switch (type) {
    case MDB_BOOL:
      return RosterColumnKind::YesNo;
    case MDB_BYTE:
    case MDB_INT:
    case MDB_LONGINT:
    case MDB_MONEY:
    case MDB_FLOAT:
    case MDB_DOUBLE:
    case MDB_NUMERIC:
      return RosterColumnKind::Number;
    case MDB_DATETIME:
      return RosterColumnKind::Date;
    default:
      return RosterColumnKind::Text;
  }
}

// A value of the row just fetched. Null and the empty text bind alike, and both read as the empty text; the
// raw bytes of fixed-size values are still in the page buffer where the row was cracked.
QString ValueOf(MdbHandle& mdb, const MdbColumn& column, const char* bound, int length) {
  const unsigned char* raw = mdb.pg_buf + column.cur_value_start;
  const bool present = column.cur_value_len > 0 && column.cur_value_start >= 0 &&
                       column.cur_value_start + column.cur_value_len <= static_cast<int>(sizeof mdb.pg_buf);
  switch (column.col_type) {
    case MDB_BOOL:
      // A yes/no field is never Null; its value lives in the row's null mask.
      return QByteArrayView(bound) == mdb.boolean_true_value ? "-1" : "0";
    case MDB_DATETIME:
      // The bound text has a two-digit year and breaks before 1900.
      return present && column.cur_value_len == 8
                 ? FormatRosterDate(mdb_get_double(const_cast<unsigned char*>(raw), 0))
                 : QString();
    case MDB_FLOAT:
      return present && column.cur_value_len == 4
                 ? QString::number(mdb_get_single(const_cast<unsigned char*>(raw), 0), 'g', 7)
                 : QString();
    case MDB_DOUBLE:
      return present && column.cur_value_len == 8
                 ? FormatRosterNumber(mdb_get_double(const_cast<unsigned char*>(raw), 0))
                 : QString();
    case MDB_MONEY: {
      if (!present || column.cur_value_len != 8) return {};
      qint64 units = 0;
      std::memcpy(&units, raw, 8);
      return FormatRosterNumber(static_cast<double>(units) / 10000);
    }
    case MDB_OLE:
    case MDB_BINARY:
    case MDB_COMPLEX:
      return {};  // pictures and attachments are no text for a box
    default:
      return length > 0 ? QString::fromUtf8(bound, length) : QString();
  }
}

}  // namespace

Result<QStringList> ListAccessTables(const QString& path) {
  Result<Database> mdb = OpenDatabase(path);
  if (!mdb) return mdb.Error();
  QStringList names;
  for (const MdbCatalogEntry* entry : UserTables(**mdb)) names << QString::fromUtf8(entry->object_name);
  return names;
}

Result<RosterTable> ReadAccessTable(const QString& path, const QString& name) {
  Result<Database> mdb = OpenDatabase(path);
  if (!mdb) return mdb.Error();
  MdbCatalogEntry* entry = nullptr;
  for (MdbCatalogEntry* candidate : UserTables(**mdb))
    if (QString::fromUtf8(candidate->object_name) == name) entry = candidate;
  if (!entry) return Failure{"表「" + name + "」がありません。"};
  const std::unique_ptr<MdbTableDef, TableFree> definition(mdb_read_table(entry));
  if (!definition || !mdb_read_columns(definition.get()))
    return Failure{"表「" + name + "」が壊れています。"};
  MdbTableDef& source = *definition;
  mdb_rewind_table(&source);

  RosterTable table;
  table.Name = name;
  const int count = static_cast<int>(source.num_cols);
  std::vector<std::vector<char>> bound(count, std::vector<char>(kBindSize + 1));
  std::vector<int> lengths(count);
  for (int i = 0; i < count; ++i) {
    const auto* column = static_cast<MdbColumn*>(g_ptr_array_index(source.columns, i));
    table.Columns.append({QString::fromUtf8(column->name), KindOf(column->col_type)});
    mdb_bind_column(&source, i + 1, bound[i].data(), &lengths[i]);
  }
  while (mdb_fetch_row(&source)) {
    QStringList row;
    row.reserve(count);
    for (int i = 0; i < count; ++i) {
      const auto* column = static_cast<MdbColumn*>(g_ptr_array_index(source.columns, i));
      row << ValueOf(**mdb, *column, bound[i].data(), lengths[i]);
    }
    table.Rows.append(std::move(row));
  }
  return table;
}

}  // namespace tovami
