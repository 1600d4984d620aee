#include "core/json/JsonLiteDB.h"

#include "core/json/JsonException.h"

namespace KelmPlugin::Data::JsonLiteDB {

JsonLiteDB::Table::Table(const JRef<JToken>& table) {
  if (!table) throw Json::JInvalidTypeException::CastError("", "KelmPlugin.Data.Json.JObject");
  JRef<JObject> object = table->AsObject();
  JRef<JArray> columes = (*object)["Columes"]->AsArray();
  int ordinal = 0;
  for (const JRef<JToken>& name : *columes) {
    std::string text = name->AsString();
    if (columes_.count(text)) {
      throw Json::JsonException("An item with the same key has already been added. Key: " + text);
    }
    columes_.emplace(std::move(text), ordinal++);
  }
  JRef<JArray> values = (*object)["Values"]->AsArray();
  values_.reserve(static_cast<std::size_t>(values->Count()));
  for (const JRef<JToken>& row : *values) values_.push_back(row->AsArray());
}

int JsonLiteDB::Table::GetColumeOrdinal(std::string_view columeName) const {
  auto it = columes_.find(columeName);
  return it == columes_.end() ? -1 : it->second;
}

JRef<JToken> JsonLiteDB::Table::GetValue(int row, int colume) const {
  JRef<JArray> r = GetRow(row);
  if (!r || colume < 0 || colume >= r->Count()) return nullptr;
  return (*r)[colume];
}

JRef<JArray> JsonLiteDB::Table::GetRow(int row) const {
  if (row < 0 || row >= RowsCount()) return nullptr;
  return values_[static_cast<std::size_t>(row)];
}

JsonLiteDB::TableReader JsonLiteDB::Table::GetReader() const {
  return TableReader(shared_from_this());
}

bool JsonLiteDB::TableReader::Read() {
  ++index_;
  return index_ >= 0 && index_ < table_->RowsCount();
}

JRef<JToken> JsonLiteDB::TableReader::operator[](std::string_view columeName) const {
  if (index_ < 0 || index_ >= table_->RowsCount()) return nullptr;
  return table_->GetValue(static_cast<int>(index_), table_->GetColumeOrdinal(columeName));
}

std::string JsonLiteDB::TableReader::ToString() const {
  if (index_ < 0 || index_ >= table_->RowsCount()) return {};
  return table_->GetRow(static_cast<int>(index_))->ToString();
}

void JsonLiteDB::Load(const JRef<JObject>& json) {
  Reset();
  if (!json) return;
  for (const JObject::Member& m : *json) tables_[m.key] = std::make_shared<const Table>(m.value);
  inited_ = true;
}

void JsonLiteDB::Load(std::string_view json) {
  Load(JObject::Parse(json));
}

void JsonLiteDB::Reset() {
  tables_.clear();
  inited_ = false;
}

std::shared_ptr<const JsonLiteDB::Table> JsonLiteDB::operator[](std::string_view name) const {
  if (!inited_) return nullptr;
  auto it = tables_.find(name);
  return it == tables_.end() ? nullptr : it->second;
}

}  // namespace KelmPlugin::Data::JsonLiteDB
