<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="en">
<context>
    <name>ZEB_list</name>
    <message numerus="yes">
        <source>%n objects</source>
        <translation>
            <numerusform>%n object</numerusform>
            <numerusform>%n objects</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n comments</source>
        <translation>
            <numerusform>%n comment</numerusform>
            <numerusform>%n comments</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n comment lines look like coordinates (first: line %1); objects need &quot;hh mm ss : dd mm ss&quot;.</source>
        <translation>
            <numerusform>%n comment line looks like coordinates (first: line %1); objects need &quot;hh mm ss : dd mm ss&quot;.</numerusform>
            <numerusform>%n comment lines look like coordinates (first: line %1); objects need &quot;hh mm ss : dd mm ss&quot;.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n lines read as Latin-1.</source>
        <translation>
            <numerusform>%n line read as Latin-1.</numerusform>
            <numerusform>%n lines read as Latin-1.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n objects have an epoch the telescope does not take (first: line %1); Send refuses them until they are brought to J2000.</source>
        <translation>
            <numerusform>%n object has an epoch the telescope does not take (first: line %1); Send refuses it until it is brought to J2000.</numerusform>
            <numerusform>%n objects have an epoch the telescope does not take (first: line %1); Send refuses them until they are brought to J2000.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ZEB_log</name>
    <message numerus="yes">
        <source>%n object(s) observed</source>
        <translation>
            <numerusform>%n object observed</numerusform>
            <numerusform>%n objects observed</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n min lost</source>
        <translation>
            <numerusform>%n min lost</numerusform>
            <numerusform>%n min lost</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n flag(s)</source>
        <translation>
            <numerusform>%n flag</numerusform>
            <numerusform>%n flags</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n command(s) not sent</source>
        <translation>
            <numerusform>%n command not sent</numerusform>
            <numerusform>%n commands not sent</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n gap(s) in the state</source>
        <translation>
            <numerusform>%n gap in the state</numerusform>
            <numerusform>%n gaps in the state</numerusform>
        </translation>
    </message>
</context>
</TS>
