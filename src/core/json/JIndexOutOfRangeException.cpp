/*
 * Composes the message for a bad array position from the index, the array's count and its name.
 * The text is built at construction, so the exception keeps no reference to the array.
 */
#include "core/json/JIndexOutOfRangeException.h"

#include "core/json/JArray.h"

namespace KelmPlugin::Data::Json {

JIndexOutOfRangeException::JIndexOutOfRangeException(const JArray& array, int index)
    : JsonException("Index " + std::to_string(index) + " out of array range! (count=" +
                    std::to_string(array.Count()) + ",name=\"" + array.Name() + "\")") {}

JIndexOutOfRangeException::JIndexOutOfRangeException(const std::string& message) : JsonException(message) {}

}  // namespace KelmPlugin::Data::Json
