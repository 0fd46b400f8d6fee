#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One saved value record, written by hand: its type tag and its fields.
struct SavedValueForm {
    std::string name;
    std::vector<uint8_t> bytes;
};

// Every kind of saved value record (each type tag, and the edge forms of its fields: empty, nested, negative,
// outside the tables), for the seeds of the readers that take them (globals, instance variables).
std::vector<SavedValueForm> SavedValueForms();
