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
</context>
</TS>
