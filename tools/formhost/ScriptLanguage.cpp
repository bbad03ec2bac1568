#include "ScriptLanguage.h"

#include <array>

namespace formhost {
namespace {
using namespace commands;

constexpr std::array kCommands{
    CommandDefinition{"decimal", "decimal SEPARATOR", 1, 1, Decimal},
    CommandDefinition{"new", "new NAME [CLASS]", 1, 2, New},
    CommandDefinition{"set", "set NAME PROP VALUE", 3, kAnyWordCount, Set},
    CommandDefinition{"get", "get NAME PROP", 2, 2, Get},
    CommandDefinition{"type", "type NAME TEXT", 2, 2, Type},
    CommandDefinition{"paste", "paste NAME TEXT", 2, 2, Paste},
    CommandDefinition{"edit", "edit NAME TEXT | edit DATASET", 1, 2, Edit},
    CommandDefinition{"key", "key NAME KEY", 2, 2, Key},
    CommandDefinition{"pick", "pick NAME INDEX", 2, 2, Pick},
    CommandDefinition{"focus", "focus NAME", 1, 1, Focus},
    CommandDefinition{"blur", "blur", 0, 0, Blur},
    CommandDefinition{"click", "click NAME [BUTTON]", 1, 2, Click},
    CommandDefinition{"loading", "loading NAME on|off", 2, 2, Loading},
    CommandDefinition{"on", "on NAME EVENT COMMAND...", 3, kAnyWordCount, On},
    CommandDefinition{"off", "off NAME EVENT", 2, 2, Off},
    CommandDefinition{"unhandle", "unhandle NAME EVENT", 2, 2, Unhandle},
    CommandDefinition{"trace", "trace +CATEGORY|-CATEGORY|all...", 1, kAnyWordCount, Trace},
    CommandDefinition{"open", "open NAME [FILE|TABLE]", 1, 2, Open},
    CommandDefinition{"close", "close NAME", 1, 1, Close},
    CommandDefinition{"param", "param DATASET PARAM VALUE", 3, 3, Param},
    CommandDefinition{"first", "first DATASET", 1, 1, First},
    CommandDefinition{"prior", "prior DATASET", 1, 1, Prior},
    CommandDefinition{"next", "next DATASET", 1, 1, Next},
    CommandDefinition{"last", "last DATASET", 1, 1, Last},
    CommandDefinition{"moveby", "moveby DATASET N", 2, 2, MoveBy},
    CommandDefinition{"locate", "locate DATASET FIELD VALUE", 3, 3, Locate},
    CommandDefinition{"insert", "insert DATASET", 1, 1, Insert},
    CommandDefinition{"append", "append DATASET", 1, 1, Append},
    CommandDefinition{"post", "post DATASET", 1, 1, Post},
    CommandDefinition{"cancel", "cancel DATASET", 1, 1, Cancel},
    CommandDefinition{"delete", "delete DATASET", 1, 1, Delete},
    CommandDefinition{"refresh", "refresh DATASET", 1, 1, Refresh},
    CommandDefinition{"resolve", "resolve DATASET FIELD mine|theirs|original | resolve DATASET new|drop", 2, 3, Resolve},
    CommandDefinition{"field", "field DATASET FIELD VALUE", 3, 3, Field},
    CommandDefinition{"record", "record DATASET", 1, 1, Record},
    CommandDefinition{"free", "free NAME", 1, 1, Free},
    CommandDefinition{"save", "save FILE", 1, 1, Save},
    CommandDefinition{"load", "load FILE", 1, 1, Load},
    CommandDefinition{"print", "print", 0, 0, Print},
};
}  // namespace

// Names match exactly, case included. The pointer leads into the constant table, so it stays valid
// and needs no freeing.
const CommandDefinition* FindCommand(std::string_view name) {
    for (const CommandDefinition& definition : kCommands)
        if (definition.name == name) return &definition;
    return nullptr;
}

std::span<const CommandDefinition> ScriptCommands() { return kCommands; }

}  // namespace formhost
