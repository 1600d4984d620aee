#pragma once
// Read-only table store over one JSON document of named tables:
//   { "items": { "Columes": ["id", "name"], "Values": [[1, "a"], [2, "b"]] }, ... }
// Lookups never throw: absent tables, columns and positions give null references or -1.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/json/JArray.h"
#include "core/json/JObject.h"

namespace KelmPlugin::Data::JsonLiteDB {

using Json::JArray;
using Json::JObject;
using Json::JRef;
using Json::JToken;

class JsonLiteDB {
 public:
  class TableReader;

  // Tables are shared (make them with std::make_shared): a reader keeps its table alive.
  class Table : public std::enable_shared_from_this<Table> {
   public:
    // Reads "Columes" (strings, no repeats) and "Values" (arrays) with strict reads; throws
    // JInvalidTypeException, or JsonException for a repeated column name.
    explicit Table(const JRef<JToken>& table);

    int RowsCount() const { return static_cast<int>(values_.size()); }
    // -1 when there is no such column.
    int GetColumeOrdinal(std::string_view columeName) const;
    // Null when the row or column is out of range (a row shorter than the column list included).
    JRef<JToken> GetValue(int row, int colume) const;
    JRef<JArray> GetRow(int row) const;
    TableReader GetReader() const;

   private:
    std::map<std::string, int, std::less<>> columes_;
    std::vector<JRef<JArray>> values_;
  };

  class TableReader {
   public:
    // Positioned before the first row.
    explicit TableReader(std::shared_ptr<const Table> table) : table_(std::move(table)) {}

    // Advances; true while the new position is a row.
    bool Read();
    int Index() const { return static_cast<int>(index_); }
    // The cell of the current row; null for an unknown column or when not on a row.
    JRef<JToken> operator[](std::string_view columeName) const;
    // The current row's compact JSON text; empty when not on a row.
    std::string ToString() const;

   private:
    std::shared_ptr<const Table> table_;
    long long index_ = -1;
  };

  JsonLiteDB() = default;

  // Replaces the tables with those of the document, in member order; marked loaded only when every
  // table was read. A failure propagates and leaves the tables read before it.
  void Load(const JRef<JObject>& json);
  // Load of JObject::Parse(json); a text whose root is no object loads no table.
  void Load(std::string_view json);
  void Reset();
  bool Inited() const { return inited_; }

  // Null while nothing is loaded, or when there is no table of that name.
  std::shared_ptr<const Table> operator[](std::string_view name) const;

 private:
  std::map<std::string, std::shared_ptr<const Table>, std::less<>> tables_;
  bool inited_ = false;
};

}  // namespace KelmPlugin::Data::JsonLiteDB
