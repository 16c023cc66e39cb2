/*
 * Describes the test types to the content system, so that JSON can name them, set their fields and
 * bind to their methods. Nothing refers to these constants by name: constructing them at program
 * start is what makes the types known. Each pairs the spelling used in content files with a C++
 * member.
 */
#include "TestComponents.h"

#include "platform/content/ComponentType.h"
#include "platform/content/EnumType.h"
#include "platform/content/RecordType.h"

namespace ruckus::test {

namespace {

// Lets files write an enum by name, so "Head" and the number 1 give the same value. It stands
// before the component types that have fields of this enum, and objects within one source file are
// constructed from top to bottom.
const EnumType<TestPartKind> partKinds{"TestPartKind",
                                       {{"Body", TestPartKind::Body}, {"Head", TestPartKind::Head}}};

// Describes a plain struct, used by TestMotor both as a single field and as a list element.
const RecordType<TestSeat> seatType{"TestSeat",
                                    {Field("label", &TestSeat::label), Field("anchor", &TestSeat::anchor),
                                     Field("height", &TestSeat::height)}};

const ComponentType<TestPart> partType{
    "TestPart",
    {Field("damageMultiplier", &TestPart::damageMultiplier), Field("bodyPart", &TestPart::bodyPart)}};

// A key that isn't listed is an error: "speed" is refused with "TestMotor has no field", though
// SpeedValue exists. A member added to the class stays out of reach of content until it is listed
// here.
const ComponentType<TestMotor> motorType{"TestMotor",
                                         {Field("flag", &TestMotor::flag),
                                          Field("count", &TestMotor::count),
                                          Field("id", &TestMotor::id),
                                          Field("SpeedValue", &TestMotor::SpeedValue),
                                          Field("precise", &TestMotor::precise),
                                          Field("title", &TestMotor::title),
                                          Field("kind", &TestMotor::kind),
                                          Field("size", &TestMotor::size),
                                          Field("offset", &TestMotor::offset),
                                          Field("turn", &TestMotor::turn),
                                          Field("tint", &TestMotor::tint),
                                          Field("head", &TestMotor::head),
                                          Field("headPart", &TestMotor::headPart),
                                          Field("pivot", &TestMotor::pivot),
                                          Field("bullet", &TestMotor::bullet),
                                          Field("wheels", &TestMotor::wheels),
                                          Field("numbers", &TestMotor::numbers),
                                          Field("seats", &TestMotor::seats),
                                          Field("driver", &TestMotor::driver),
                                          Field("icon", &TestMotor::icon)}};

// The field list is empty, so content can't set the calls vector. The methods cover no argument
// and one argument of each kind: int, float, text, bool and enum.
const ComponentType<TestReceiver> receiverType{
    "TestReceiver",
    {},
    {Method("OnPlain", &TestReceiver::OnPlain), Method("OnInt", &TestReceiver::OnInt),
     Method("OnFloat", &TestReceiver::OnFloat), Method("OnText", &TestReceiver::OnText),
     Method("OnBool", &TestReceiver::OnBool), Method("OnKind", &TestReceiver::OnKind)}};

// Shares the method name OnPlain with TestReceiver, so a call by that name can concern two
// components on one object.
const ComponentType<TestOtherReceiver> otherReceiverType{
    "TestOtherReceiver", {}, {Method("OnPlain", &TestOtherReceiver::OnPlain)}};

// The fields are events, with no argument, a float and a bool.
const ComponentType<TestClicker> clickerType{"TestClicker",
                                             {Field("onClick", &TestClicker::onClick),
                                              Field("onValue", &TestClicker::onValue),
                                              Field("onToggle", &TestClicker::onToggle)}};

} // namespace

} // namespace ruckus::test
