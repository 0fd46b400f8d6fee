#pragma once

#include <cstdint>

#include "engine/core/base/PArray.h"
#include "engine/core/cluster/PPackedNamespace.h"
#include "engine/core/cluster/PTypeConverters.h"

namespace Quelm {
class PClassDataMember;
class PClassDescriptor;
class PCluster;
class PNamespace;
class PType;
} // namespace Quelm

namespace Quelm::PSerialization::PBinary {

// Conversion flags of a loaded class.
enum : uint32_t {
    PCONVERT_MEMBERS_DIFFER = 0x1,  // a stored member differs from its run-time member or is missing at run time
    PCONVERT_MEMBERS_ADDED = 0x2,   // the run-time class has a member that the file lacks
    PCONVERT_RESIZED = 0x4,         // the class size differs
};

struct PLoadedClass;

struct PLoadedType {
    const uint32_t* m_nameWord;
    PType* m_type;
    const char* m_name;
};

struct PLoadedMember {
    PLoadedClass* m_owner;
    const PPackedMemberRecord* m_record;
    PClassDataMember* m_runtime;
    const char* m_name;
    PType* m_fileType;
    PLoadedClass* m_fileClass;
    bool m_differs;
    PMemberConverter m_converter;
    PValueConverter m_valueConverter;

    bool isStoredPointer() const { return (m_record->m_flags & 0x2) != 0; }
    uint32_t storedElementCount() const { return m_record->m_elementCount ? m_record->m_elementCount : 1; }
    // A pointer and a dynamic array not stored inline take a pointer of this build (from the layout interface).
    uint32_t runtimeElementSize() const;
    uint32_t runtimeElementCount() const;
};

struct PLoadedClass {
    PLoadedClass* m_super;
    const PPackedClassRecord* m_record;
    PClassDescriptor* m_runtime;
    const char* m_name;
    PLoadedMember* m_firstMember;
    uint32_t m_conversionFlags;
    const uint8_t* m_defaultData;
    int32_t m_nestedConversionFlags; // -1 until computed
    uint32_t m_ownFlags;

    // Compares the stored layout with the run-time class; with `report` each difference prints its message.
    uint32_t compareLayouts(bool report);
    void chooseConverters(bool fileToRuntime);
    uint32_t memberCount() const { return m_record->m_memberCount; }
    bool needsConversion() const { return m_nestedConversionFlags != 0; }
};

// The stored classes, members and types of one cluster paired with their run-time counterparts.
class PLoadedNamespace {
public:
    // The packed namespace must have been attached (checked) and outlive this table.
    PLoadedNamespace(const PPackedNamespace& packed, PNamespace* target, bool report);
    PLoadedNamespace(const PLoadedNamespace&) = delete;
    PLoadedNamespace& operator=(const PLoadedNamespace&) = delete;
    ~PLoadedNamespace();

    // 13 when a table could not be allocated.
    PResult getStatus() const { return m_status; }
    // Creates the file's dynamic classes in the cluster's namespace (super classes first, over as many passes as
    // needed), completes their members and default objects and computes every class's nested flags.
    PResult resolveForCluster(PCluster& cluster, bool fileToRuntime, bool report);

    // A type entry (r < T) or a loaded class (r > T); both null for an invalid reference.
    void lookupTypeReference(uint32_t reference, PLoadedType** type, PLoadedClass** loadedClass);
    PLoadedClass* findRuntimeClass(const PClassDescriptor* runtime);
    PLoadedClass* getClass(uint32_t index) { return &m_classes[index]; }
    PLoadedMember* getMember(uint32_t index) { return &m_members[index]; }
    uint32_t getClassCount() const { return m_packed.classCount(); }
    uint32_t getAnyConversionFlags() const { return m_anyConversionFlags; }
    const PPackedNamespace& getPacked() const { return m_packed; }

    void computeNestedConversionFlags();

private:
    void resolve(bool report);
    void computeFlags(PLoadedClass& c, bool fileToRuntime, bool report);
    // Gives a class this load created the stored members its run-time class lacks.
    void addStoredMembers(PLoadedClass& c, bool report);
    int32_t nestedFlags(PLoadedClass& c, uint32_t depth);

    const PPackedNamespace& m_packed;
    PNamespace* m_target;
    PArray<PLoadedType> m_types;
    PArray<PLoadedClass> m_classes;
    PArray<PLoadedMember> m_members;
    uint32_t m_anyConversionFlags = 0;
    PResult m_status = PRESULT_OK;
};

// Converts `parameters.m_count` objects of a loaded class member by member, then through its stored supers.
void convertMembers(PLoadedClass& loadedClass, const PConversionParameters& parameters, const uint8_t* source,
                    uint8_t* destination);
// Fills `count` run-time objects from the class default and converts the stored objects into them. With
// `fileByteOrder` the defaults go in swapped, as the stored members come, so that the swap that follows leaves
// the members the file lacks at their defaults.
void convertObjects(PLoadedClass& loadedClass, uint32_t count, const uint8_t* storedObjects, uint8_t* runtimeObjects,
                    bool fileByteOrder = false);
// Converts `count` stored objects over run-time objects that already hold their other bytes (objects start at
// the given addresses; no default fill). With `fileByteOrder` both hold their members in the other byte order:
// a member whose type changed is converted from its swapped bytes and stored swapped.
void convertObjectsOver(PLoadedClass& loadedClass, uint32_t count, const uint8_t* storedObjects,
                        uint8_t* runtimeObjects, bool fileByteOrder = false);

} // namespace Quelm::PSerialization::PBinary
