#pragma once

#include <cstdint>

namespace gml {

class GMLObject;
class GMLVarHandle;

// Making, finding, counting and destroying instances.
//
// Destruction is deferred: instance_destroy runs the destroy event and takes the instance out of every list at
// once, so the rest of the step no longer finds it through its object, but its body, its record and every value
// that names it stay valid until instance_destroy_flush frees them (the frame and the passes call the flush
// between handlers, never inside one).

// result := the new instance of the object, placed at (x, y) (x first, then y), whose create event has run
// before this returns, with self = other = the new instance. A null object (an unbound constant), or no free
// body or record, makes nothing and gives int 0.
void instance_create(GMLVarHandle& result, double x, double y, GMLObject* object);
// An int or an instance: it resolves to an instance (one destroyed this step still does until the flush). An
// object: its live list (descendants included) is not empty. Any other value: false.
bool instance_exists(const GMLVarHandle& value);
// The instances in the object's live list (descendants included, destroyed ones already out); 0 for none.
int32_t instance_number(GMLObject* object);
// result := the instance of the object's live list nearest to (x, y); of equally near ones the earlier in the
// list. Int 0 for a null object or an empty list. The calling instance is not left out.
void instance_nearest(GMLVarHandle& result, double x, double y, GMLObject* object);
// result := the instance at position n of the object's live list (n of 0 or below: the first); int 0 for a
// null object or n not below the count.
void instance_find(GMLVarHandle& result, GMLObject* object, int32_t n);
// result := an object value of the parent of the value's object (an object index, an instance id, an instance
// or an object); an object value naming no object for a root object; undefined when the value names none.
void object_get_parent(GMLVarHandle& result, const GMLVarHandle& value);
// Runs the destroy event, marks the record destroyed, releases its collision body, takes the instance out of
// every list and queues an instance value of it for the flush. Nothing for a value that names no instance (an
// object value names none), for an instance already queued, and from inside the instance's own destroy event.
void instance_destroy(const GMLVarHandle& value);

// Deferred destruction, second half: frees every queued instance in the order they were destroyed (the body
// through its object, then the record through the object manager) and empties the list.
void instance_destroy_flush();

} // namespace gml
