<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU" sourcelanguage="en_US">
<context>
    <name>ZEB_Obj_List</name>
    <message>
        <source>ZEB_Obj_List</source>
        <translation>ZEB_Obj_List</translation>
    </message>
    <message>
        <source>ZEB Object:</source>
        <translation>Объект ZEB:</translation>
    </message>
    <message>
        <source>Obj.Name</source>
        <translation>Объект</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Object name or comment text&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Имя объекта или текст комментария&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>R.A.</source>
        <translation>Пр.восх.</translation>
    </message>
    <message>
        <source>Decl.</source>
        <translation>Склон.</translation>
    </message>
    <message>
        <source>Epoch</source>
        <translation>Эпоха</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Clear coordinates form&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Очистить форму координат&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Сброс</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Obtain current offsets from ZEB&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Получить текущие смещения от ZEB&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Get</source>
        <translation>Чит.</translation>
    </message>
    <message>
        <source>Offsets</source>
        <translation>Смещения</translation>
    </message>
    <message>
        <source>A:</source>
        <translation>A:</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;= Corr.A*sin(Z)[&amp;quot;]&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;= Попр.A*sin(Z)[&amp;quot;]&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Z:</source>
        <translation>Z:</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;= Corr.Z[&amp;quot;]&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;= Попр.Z[&amp;quot;]&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Obtain object coordinates from ZEB&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Получить координаты объекта от ZEB&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Get from ZEB</source>
        <translation>Взять от ZEB</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Stopping ZEB before next pointing&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Остановить ZEB перед следующим наведением&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Stopping ZEB</source>
        <translation>Стоп ZEB</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Store password for later usage&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Запомнить пароль для дальнейшей работы&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Set</source>
        <translation>Уст.</translation>
    </message>
    <message>
        <source>Passwd&gt;</source>
        <translation>Пароль</translation>
    </message>
    <message>
        <source>For level &gt;=2</source>
        <translation>Для уровня &gt;=2</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;View password&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Показать пароль&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Sending object coordinates to ZEB&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Передать координаты объекта в ZEB&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Send Object to ZEB</source>
        <translation>Передать в ZEB</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Starting ZEB pointing to this object&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Начать наведение ZEB на этот объект&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Send and Point ZEB</source>
        <translation>Передать и навести</translation>
    </message>
    <message>
        <source>ZEB state:</source>
        <translation>Состояние ZEB:</translation>
    </message>
    <message>
        <source>Passwd Level = ? </source>
        <translation>Ур. пароля = ? </translation>
    </message>
    <message>
        <source>ZEB Web-host name:</source>
        <translation>Веб-хост ZEB:</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Store Web-host name to interact with it&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Запомнить имя веб-хоста для работы с ним&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Change</source>
        <translation>Сменить</translation>
    </message>
    <message>
        <source>Clear objects list</source>
        <translation>Очистить список объектов</translation>
    </message>
    <message>
        <source>Select .lst file, Read it and Add objects to list</source>
        <translation>Выбрать файл .lst, прочитать его и добавить объекты в список</translation>
    </message>
    <message>
        <source>Set ZEB_List visible or hidden</source>
        <translation>Показать или скрыть окно списка ZEB_List</translation>
    </message>
    <message>
        <source>Set ZEB_Sky visible or hidden</source>
        <translation>Показать или скрыть окно неба ZEB_Sky</translation>
    </message>
    <message>
        <source>Save objects list to .lst file</source>
        <translation>Сохранить список объектов в файл .lst</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Insert new object before current row&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Вставить новый объект перед текущей строкой&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Append new object to the list end&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Добавить новый объект в конец списка&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Remove current object or commen from list&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Удалить из списка текущий объект или комментарий&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Use obj.name as comment string&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Использовать имя объекта как текст комментария&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Switch to current system Language</source>
        <translation>Переключиться на язык системы</translation>
    </message>
    <message>
        <source>Passwd Level = %1 </source>
        <translation>Ур. пароля = %1 </translation>
    </message>
    <message>
        <source>ZEB TCS Web-host: </source>
        <translation>Веб-хост АСУ ZEB: </translation>
    </message>
    <message>
        <source>Request timed out: %1</source>
        <translation>Истекло время ожидания ответа: %1</translation>
    </message>
    <message>
        <source>Reply too large (over 1 MiB): %1</source>
        <translation>Слишком большой ответ (более 1 МиБ): %1</translation>
    </message>
    <message>
        <source>Empty ZEB password!</source>
        <translation>Пустой пароль ZEB!</translation>
    </message>
    <message>
        <source>Wrong or Empty R.A.!</source>
        <translation>Неверное или пустое прямое восхождение!</translation>
    </message>
    <message>
        <source>Wrong or Empty Decl.</source>
        <translation>Неверное или пустое склонение.</translation>
    </message>
    <message>
        <source>Ctrl+.</source>
        <translation>Ctrl+.</translation>
    </message>
    <message>
        <source>(reply text withheld: it contains the password)</source>
        <translation>(текст ответа скрыт: в нём есть пароль)</translation>
    </message>
    <message>
        <source>Compressed reply (%1) refused: %2</source>
        <translation>Сжатый ответ (%1) отклонён: %2</translation>
    </message>
    <message>
        <source>Connection closed</source>
        <translation>Соединение закрыто</translation>
    </message>
    <message>
        <source>Server replied %1 %2: %3</source>
        <translation>Сервер ответил %1 %2: %3</translation>
    </message>
    <message>
        <source>Not a web-host name, nothing is sent to it: %1 (no &apos;/&apos;, &apos;?&apos;, &apos;#&apos;, &apos;@&apos; or blanks)</source>
        <translation>Это не имя веб-хоста, на него ничего не посылается: %1 (нельзя &apos;/&apos;, &apos;?&apos;, &apos;#&apos;, &apos;@&apos; и пробелы)</translation>
    </message>
    <message>
        <source>Show or hide the night planner</source>
        <translation>Показать или скрыть планировщик ночи</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Файл</translation>
    </message>
    <message>
        <source>&amp;Windows</source>
        <translation>&amp;Окна</translation>
    </message>
    <message>
        <source>&amp;ObjList</source>
        <translation>С&amp;писок</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Справка</translation>
    </message>
    <message>
        <source>Filled R.A. %1 and Decl. %2</source>
        <translation>Заполнены R.A. %1 и Decl. %2</translation>
    </message>
    <message>
        <source>Filled R.A. %1, Decl. %2 and the name %3</source>
        <translation>Заполнены R.A. %1, Decl. %2 и имя %3</translation>
    </message>
    <message>
        <source>R.A. &quot;%1&quot; is no coordinate: %2</source>
        <translation>R.A. «%1» не координата: %2</translation>
    </message>
    <message>
        <source>Decl. &quot;%1&quot; is no coordinate: %2</source>
        <translation>Decl. «%1» не координата: %2</translation>
    </message>
    <message>
        <source>R.A. is empty</source>
        <translation>R.A. пусто</translation>
    </message>
    <message>
        <source>Decl. is empty</source>
        <translation>Decl. пусто</translation>
    </message>
    <message>
        <source>Nothing added: %1</source>
        <translation>Ничего не добавлено: %1</translation>
    </message>
    <message>
        <source>Nothing added: the coordinates are not in a form that a command accepts</source>
        <translation>Ничего не добавлено: координаты не в той форме, что принимает команда</translation>
    </message>
    <message>
        <source>an R.A. has no sign</source>
        <translation>у R.A. нет знака</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is neither a number nor a unit</source>
        <translation>«%1» — не число и не единица</translation>
    </message>
    <message>
        <source>it needs three numbers: degrees, minutes and seconds</source>
        <translation>нужны три числа: градусы, минуты и секунды</translation>
    </message>
    <message>
        <source>it needs three numbers: hours, minutes and seconds</source>
        <translation>нужны три числа: часы, минуты и секунды</translation>
    </message>
    <message>
        <source>degrees and minutes must be whole numbers</source>
        <translation>градусы и минуты должны быть целыми</translation>
    </message>
    <message>
        <source>hours and minutes must be whole numbers</source>
        <translation>часы и минуты должны быть целыми</translation>
    </message>
    <message>
        <source>the hours must be below 24</source>
        <translation>часы должны быть меньше 24</translation>
    </message>
    <message>
        <source>the degrees must not exceed 90</source>
        <translation>градусы не должны превышать 90</translation>
    </message>
    <message>
        <source>the minutes must be below 60</source>
        <translation>минуты должны быть меньше 60</translation>
    </message>
    <message>
        <source>the seconds must be below 60</source>
        <translation>секунды должны быть меньше 60</translation>
    </message>
    <message>
        <source>it is empty</source>
        <translation>поле пусто</translation>
    </message>
    <message>
        <source>Dark background and dim red, for eyes adapted to the dark</source>
        <translation>Тёмный фон и тусклый красный — для глаз, привыкших к темноте</translation>
    </message>
    <message>
        <source>quitting</source>
        <translation>выходом</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>&amp;Выход</translation>
    </message>
    <message>
        <source>&amp;Clear list</source>
        <translation>&amp;Очистить список</translation>
    </message>
    <message>
        <source>&amp;Read and Add list</source>
        <translation>&amp;Прочитать и добавить список</translation>
    </message>
    <message>
        <source>Show/Hide ZEB_&amp;List</source>
        <translation>Показать/скрыть Спис&amp;ок ZEB</translation>
    </message>
    <message>
        <source>Show/Hide ZEB_&amp;Sky</source>
        <translation>Показать/скрыть Н&amp;ебо ZEB</translation>
    </message>
    <message>
        <source>&amp;Save list</source>
        <translation>&amp;Сохранить список</translation>
    </message>
    <message>
        <source>&amp;Insert Object</source>
        <translation>Вставить &amp;объект</translation>
    </message>
    <message>
        <source>&amp;Add Object</source>
        <translation>&amp;Добавить объект</translation>
    </message>
    <message>
        <source>&amp;Remove line</source>
        <translation>&amp;Удалить строку</translation>
    </message>
    <message>
        <source>Insert &amp;Comment</source>
        <translation>Вставить &amp;комментарий</translation>
    </message>
    <message>
        <source>native &amp;Language</source>
        <translation>&amp;Родной язык</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>&amp;О программе</translation>
    </message>
    <message>
        <source>About &amp;Qt</source>
        <translation>О &amp;Qt</translation>
    </message>
    <message>
        <source>&amp;View as ZEB (or AllSky)</source>
        <translation>&amp;Вид как в ZEB (или всё небо)</translation>
    </message>
    <message>
        <source>A/Z &amp;Grid (or HA/Decl)</source>
        <translation>&amp;Сетка A/Z (или t/δ)</translation>
    </message>
    <message>
        <source>&amp;Night colours</source>
        <translation>&amp;Ночные цвета</translation>
    </message>
    <message>
        <source>&amp;ZEB</source>
        <translation>&amp;ZEB</translation>
    </message>
    <message>
        <source>LST %1</source>
        <translation>Зв. вр. %1</translation>
    </message>
    <message>
        <source>No web host chosen</source>
        <translation>Хост не выбран</translation>
    </message>
    <message>
        <source>no state yet</source>
        <translation>состояния ещё нет</translation>
    </message>
    <message>
        <source>A %1° Z %2°</source>
        <translation>A %1° Z %2°</translation>
    </message>
    <message>
        <source>no state for %1 s</source>
        <translation>нет состояния %1 с</translation>
    </message>
    <message>
        <source>no state for %1 min</source>
        <translation>нет состояния %1 мин</translation>
    </message>
    <message>
        <source>%1 s ago</source>
        <translation>%1 с назад</translation>
    </message>
    <message>
        <source>the object at R.A. %1, Decl. %2</source>
        <translation>объект с прямым восхождением %1 и склонением %2</translation>
    </message>
    <message>
        <source>The sidereal time is not known, so the position of %1 cannot be checked.

Point anyway?</source>
        <translation>Звёздное время неизвестно, поэтому положение (%1) проверить нельзя.

Всё равно навести?</translation>
    </message>
    <message>
        <source>%1 stands at Z %2°, A %3°, outside the band of 5° to 80° from the zenith.

Point anyway?</source>
        <translation>%1: Z %2°, A %3°, вне полосы от 5° до 80° от зенита.

Всё равно навести?</translation>
    </message>
    <message>
        <source>Send and Point cancelled: the telescope was not moved.</source>
        <translation>Наведение отменено: телескоп не сдвинут.</translation>
    </message>
    <message>
        <source>&amp;Stop telescope</source>
        <translation>&amp;Остановить телескоп</translation>
    </message>
    <message>
        <source>ZEB &amp;Plan</source>
        <translation>&amp;План ZEB</translation>
    </message>
    <message>
        <source>closing the last window</source>
        <translation>закрытием последнего окна</translation>
    </message>
    <message>
        <source>The web-host text is the password: not used</source>
        <translation>Текст веб-хоста — это пароль: не используется</translation>
    </message>
    <message>
        <source>&amp;Import list…</source>
        <translation>&amp;Импорт списка…</translation>
    </message>
    <message>
        <source>Add the objects of another program&apos;s observing list (Stellarium, SkySafari, CSV, Cartes du Ciel, KStars, OAL, Keck)</source>
        <translation>Добавить объекты из списка наблюдений другой программы (Stellarium, SkySafari, CSV, Cartes du Ciel, KStars, OAL, Keck)</translation>
    </message>
    <message>
        <source>%1: sent, waiting for the reply</source>
        <translation>%1: отправлено, ждём ответа</translation>
    </message>
    <message>
        <source>%1 — HTTP error</source>
        <translation>%1 — ошибка HTTP</translation>
    </message>
    <message>
        <source>connection closed</source>
        <translation>соединение закрыто</translation>
    </message>
    <message>
        <source>connection refused</source>
        <translation>в соединении отказано</translation>
    </message>
    <message>
        <source>host not found</source>
        <translation>хост не найден</translation>
    </message>
    <message>
        <source>time-out</source>
        <translation>время ожидания истекло</translation>
    </message>
    <message>
        <source>TLS failure</source>
        <translation>сбой TLS</translation>
    </message>
    <message>
        <source>network failure</source>
        <translation>сбой сети</translation>
    </message>
    <message>
        <source>proxy error</source>
        <translation>ошибка прокси</translation>
    </message>
    <message>
        <source>HTTP %1</source>
        <translation>HTTP %1</translation>
    </message>
    <message>
        <source>star</source>
        <translation>звезда</translation>
    </message>
    <message>
        <source>double star</source>
        <translation>двойная звезда</translation>
    </message>
    <message>
        <source>association of stars</source>
        <translation>звёздная ассоциация</translation>
    </message>
    <message>
        <source>open cluster</source>
        <translation>рассеянное скопление</translation>
    </message>
    <message>
        <source>globular cluster</source>
        <translation>шаровое скопление</translation>
    </message>
    <message>
        <source>cluster with nebula</source>
        <translation>скопление с туманностью</translation>
    </message>
    <message>
        <source>galaxy</source>
        <translation>галактика</translation>
    </message>
    <message>
        <source>galaxy pair</source>
        <translation>пара галактик</translation>
    </message>
    <message>
        <source>galaxy triplet</source>
        <translation>тройка галактик</translation>
    </message>
    <message>
        <source>group of galaxies</source>
        <translation>группа галактик</translation>
    </message>
    <message>
        <source>planetary nebula</source>
        <translation>планетарная туманность</translation>
    </message>
    <message>
        <source>HII region</source>
        <translation>область HII</translation>
    </message>
    <message>
        <source>dark nebula</source>
        <translation>тёмная туманность</translation>
    </message>
    <message>
        <source>emission nebula</source>
        <translation>эмиссионная туманность</translation>
    </message>
    <message>
        <source>nebula</source>
        <translation>туманность</translation>
    </message>
    <message>
        <source>reflection nebula</source>
        <translation>отражательная туманность</translation>
    </message>
    <message>
        <source>supernova remnant</source>
        <translation>остаток сверхновой</translation>
    </message>
    <message>
        <source>nova</source>
        <translation>новая</translation>
    </message>
    <message>
        <source>non-existent object</source>
        <translation>несуществующий объект</translation>
    </message>
    <message>
        <source>other object</source>
        <translation>иной объект</translation>
    </message>
    <message>
        <source>variable star</source>
        <translation>переменная звезда</translation>
    </message>
    <message>
        <source>double variable star</source>
        <translation>двойная переменная звезда</translation>
    </message>
    <message>
        <source>object</source>
        <translation>объект</translation>
    </message>
    <message>
        <source>No name to look up</source>
        <translation>Нет имени для поиска</translation>
    </message>
    <message>
        <source>%1 (%2): listed as non-existent</source>
        <translation>%1 (%2): в каталоге отмечен как несуществующий</translation>
    </message>
    <message>
        <source>%1 (%2) has no position in the catalogue</source>
        <translation>%1 (%2): в каталоге нет координат</translation>
    </message>
    <message>
        <source>%1 mag</source>
        <translation>%1 зв. вел.</translation>
    </message>
    <message>
        <source>%1 is listed as its duplicate</source>
        <translation>%1 в каталоге — его дубликат</translation>
    </message>
    <message>
        <source>the name may also mean %1</source>
        <translation>это имя может означать и %1</translation>
    </message>
    <message>
        <source>network error</source>
        <translation>ошибка сети</translation>
    </message>
    <message>
        <source>&amp;Export list…</source>
        <translation>&amp;Экспорт списка…</translation>
    </message>
    <message>
        <source>Write the list for another program (Stellarium, SkySafari, CSV, plain names, Keck)</source>
        <translation>Записать список для другой программы (Stellarium, SkySafari, CSV, просто имена, Keck)</translation>
    </message>
    <message>
        <source>Errors since this box opened: %1</source>
        <translation>Ошибок с тех пор, как открылось это окно: %1</translation>
    </message>
    <message>
        <source>proper motion %1″ to %2, equinox J2000</source>
        <translation>собств. движение %1″ к %2, равноденствие J2000</translation>
    </message>
    <message>
        <source>&quot;%1&quot; has too many digits</source>
        <translation>в «%1» слишком много цифр</translation>
    </message>
    <message>
        <source>an R.A. is written in hours: &quot;%1&quot; is a sign of degrees</source>
        <translation>прямое восхождение пишется в часах: «%1» — знак градусов</translation>
    </message>
    <message>
        <source>the units are out of order: &quot;%1&quot; where &quot;%2&quot; belongs</source>
        <translation>единицы не по порядку: «%1» там, где должно быть «%2»</translation>
    </message>
    <message>
        <source>the reply of %1 to %2 was abandoned</source>
        <translation>ответ %1 на «%2» брошен</translation>
    </message>
    <message>
        <source>Send and Point refused: the link is not good now, the telescope was not moved.</source>
        <translation>Наведение отклонено: связь сейчас не в порядке, телескоп не двигался.</translation>
    </message>
    <message>
        <source>Send and Point not sent: the object has moved into the band since the question; press Send and Point again.</source>
        <translation>Наведение не отправлено: объект с тех пор вошёл в полосу; нажмите «Передать и навести» ещё раз.</translation>
    </message>
    <message>
        <source>The object has moved since the question: asked again.</source>
        <translation>Объект сместился с момента вопроса: вопрос задан заново.</translation>
    </message>
    <message>
        <source>%1 not sent: %2 is still waiting for its reply</source>
        <translation>«%1» не отправлено: «%2» ещё ждёт ответа</translation>
    </message>
    <message>
        <source>Not sent: %1</source>
        <translation>Не отправлено: %1</translation>
    </message>
    <message>
        <source>&quot;%1&quot; may be: %2</source>
        <translation>«%1» может быть: %2</translation>
    </message>
    <message>
        <source>&quot;%1&quot; not found</source>
        <translation>«%1» не найдено</translation>
    </message>
    <message>
        <source>&quot;%1&quot; not found; nearest: %2</source>
        <translation>«%1» не найдено; ближайшие: %2</translation>
    </message>
    <message>
        <source>The control service answers again; the error box was closed.</source>
        <translation>Служба управления снова отвечает; окно ошибки закрыто.</translation>
    </message>
    <message>
        <source>Not sent: the epoch &quot;%1&quot; is no year from 1950 to 2098 (J2000 is taken as 2000.0)</source>
        <translation>Не отправлено: эпоха «%1» — не год от 1950 до 2098 (J2000 читается как 2000.0)</translation>
    </message>
    <message>
        <source>Nothing added: the form holds no object (no name, R.A. and Decl. 0)</source>
        <translation>Ничего не добавлено: в форме нет объекта (нет имени, прямое восхождение и склонение равны 0)</translation>
    </message>
    <message>
        <source>Escape stops ZEB only while it moves to a target; to stop it now: Stopping ZEB or Ctrl+.</source>
        <translation>Escape останавливает ZEB, только пока он идёт к цели; чтобы остановить его сейчас: «Стоп ZEB» или Ctrl+.</translation>
    </message>
    <message>
        <source>Sun</source>
        <translation>Солнце</translation>
    </message>
    <message>
        <source>Moon</source>
        <translation>Луна</translation>
    </message>
    <message>
        <source>Mercury</source>
        <translation>Меркурий</translation>
    </message>
    <message>
        <source>Venus</source>
        <translation>Венера</translation>
    </message>
    <message>
        <source>Mars</source>
        <translation>Марс</translation>
    </message>
    <message>
        <source>Jupiter</source>
        <translation>Юпитер</translation>
    </message>
    <message>
        <source>Saturn</source>
        <translation>Сатурн</translation>
    </message>
    <message>
        <source>Uranus</source>
        <translation>Уран</translation>
    </message>
    <message>
        <source>Neptune</source>
        <translation>Нептун</translation>
    </message>
    <message>
        <source>ZEB L&amp;og</source>
        <translation>&amp;Журнал ZEB</translation>
    </message>
    <message>
        <source>Show or hide the night log</source>
        <translation>Показать или скрыть журнал ночи</translation>
    </message>
    <message>
        <source>Note to the log...</source>
        <translation>Заметка в журнал...</translation>
    </message>
    <message>
        <source>Open the night log at its note field</source>
        <translation>Открыть журнал ночи на поле заметки</translation>
    </message>
    <message>
        <source>The night log cannot be written: %1</source>
        <translation>Журнал ночи не записывается: %1</translation>
    </message>
    <message>
        <source>planet</source>
        <translation>планета</translation>
    </message>
    <message>
        <source>%1: %2, place for %3 UTC, equinox J2000; it moves</source>
        <translation>%1: %2, положение на %3 UTC, равноденствие J2000; светило движется</translation>
    </message>
    <message>
        <source>satellite</source>
        <translation>спутник</translation>
    </message>
    <message>
        <source>Watch only: this screen sends no command to the telescope.</source>
        <translation>Только наблюдение: этот экран не посылает телескопу команд.</translation>
    </message>
</context>
<context>
    <name>ZEB_about</name>
    <message>
        <source>About ZEB_Obj_List</source>
        <translation>О программе ZEB_Obj_List</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Закрыть</translation>
    </message>
    <message>
        <source>Author</source>
        <translation>Автор</translation>
    </message>
    <message>
        <source>the ZEB software group</source>
        <translation>группа программного обеспечения ZEB</translation>
    </message>
    <message>
        <source>The application is designed for observations on the ZEB telescope.&lt;br&gt;</source>
        <translation>Приложение предназначено для наблюдений на телескопе ZEB.&lt;br&gt;</translation>
    </message>
    <message>
        <source>Its main differences from all previously developed ones are: </source>
        <translation>Его главные отличия от всех разработанных ранее программ: </translation>
    </message>
    <message>
        <source>&lt;ul&gt;&lt;li&gt;It is developed on the basis of the widespread version of Qt%1, which allows you to create (generate) versions of it for different versions of Windows and Linux.&lt;/li&gt;</source>
        <translation>&lt;ul&gt;&lt;li&gt;Оно разработано на основе широко распространённой версии Qt%1, что позволяет создавать (собирать) его варианты для разных версий Windows и Linux.&lt;/li&gt;</translation>
    </message>
    <message>
        <source>&lt;li&gt;Does not use any special software interfaces to communicate with the ZEB automated control system, and it works over HTTP through the websites of servers on ZEB, which have CGI-supporting programs. I.e. does not require any special preparation of computer.&lt;/li&gt;</source>
        <translation>&lt;li&gt;Не использует никаких специальных программных интерфейсов для связи с АСУ ZEB, а работает по протоколу HTTP через веб-сайты серверов ZEB, на которых есть поддерживающие CGI-программы. То есть не требует никакой особой подготовки компьютера.&lt;/li&gt;</translation>
    </message>
    <message>
        <source>&lt;li&gt;Implements the minimum necessary functions for observations on the telescope.&lt;/li&gt;</source>
        <translation>&lt;li&gt;Реализует минимально необходимый набор функций для наблюдений на телескопе.&lt;/li&gt;</translation>
    </message>
    <message>
        <source>&lt;li&gt;Replicates the usual methods of convenient work with objects lists  in the well-established xxx.lst file format (as in previous programs).&lt;/li&gt;</source>
        <translation>&lt;li&gt;Воспроизводит привычные удобные приёмы работы со списками объектов в устоявшемся формате файлов xxx.lst (как в прежних программах).&lt;/li&gt;</translation>
    </message>
    <message>
        <source>&lt;li&gt;At the same time, it implements the principle of graphical representation of objects in the sky (as in the program &lt;b&gt;&lt;i&gt;zeb_list&lt;/i&gt;&lt;/b&gt;).&lt;/li&gt;</source>
        <translation>&lt;li&gt;Вместе с тем в нём реализован принцип графического представления объектов на небе (как в программе &lt;b&gt;&lt;i&gt;zeb_list&lt;/i&gt;&lt;/b&gt;).&lt;/li&gt;</translation>
    </message>
    <message>
        <source>&lt;li&gt;Allows you to save space on the screen by scaling or completely hiding unused windows.&lt;/li&gt;</source>
        <translation>&lt;li&gt;Позволяет экономить место на экране, изменяя размер неиспользуемых окон или полностью скрывая их.&lt;/li&gt;</translation>
    </message>
    <message>
        <source>&lt;li&gt;Uses Qt-internationalization (via Qt-Linguist) to switch the application interface to the national language. At the moment, the Russian language is implemented for Russified OS.&lt;/li&gt;</source>
        <translation>&lt;li&gt;Использует средства интернационализации Qt (через Qt Linguist) для переключения интерфейса приложения на национальный язык. В настоящее время для русифицированных ОС реализован русский язык.&lt;/li&gt;</translation>
    </message>
    <message>
        <source>&lt;li&gt;It has the detailed internal description of the application called from the menu in the form of a separate window. Also in English and the national (now Russian) language.&lt;/li&gt;&lt;/ul&gt;</source>
        <translation>&lt;li&gt;Содержит подробное встроенное описание приложения, которое вызывается из меню и открывается в отдельном окне, — также на английском и на национальном (сейчас русском) языке.&lt;/li&gt;&lt;/ul&gt;</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>Версия %1</translation>
    </message>
    <message>
        <source>The catalogue of names and positions is converted from OpenNGC by Mattia Verga (https://github.com/mattiaverga/OpenNGC, CC BY-SA 4.0) and from the Southern Stars bright-star and deep-sky name data by Tim DeBenedictis (https://github.com/timmyd7777/SSCore); the converted catalogue is shared under CC BY-SA 4.0.</source>
        <translation>Каталог имён и координат преобразован из OpenNGC Маттиа Верги (Mattia Verga, https://github.com/mattiaverga/OpenNGC, CC BY-SA 4.0) и из данных Southern Stars о ярких звёздах и названиях объектов дальнего космоса, автор Тим ДеБенедиктис (Tim DeBenedictis, https://github.com/timmyd7777/SSCore); преобразованный каталог распространяется по лицензии CC BY-SA 4.0.</translation>
    </message>
    <message>
        <source>Star and deep-sky names in English and Russian from d3-celestial by Olaf Frohn (https://github.com/ofrohn/d3-celestial), Copyright (c) 2015, Olaf Frohn, under the BSD 3-Clause licence, whose text the manual gives; the nearby fast stars from published Gaia DR3 and Hipparcos values.</source>
        <translation>Названия звёзд и объектов дальнего космоса на английском и русском языках взяты из d3-celestial Олафа Фрона (Olaf Frohn, https://github.com/ofrohn/d3-celestial), Copyright (c) 2015, Olaf Frohn, по лицензии BSD 3-Clause, текст которой приведён в руководстве; близкие быстрые звёзды — по опубликованным данным Gaia DR3 и Hipparcos.</translation>
    </message>
</context>
<context>
    <name>ZEB_box</name>
    <message>
        <source>&amp;Yes</source>
        <translation>&amp;Да</translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation>&amp;Нет</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Сохранить</translation>
    </message>
    <message>
        <source>&amp;Discard</source>
        <translation>&amp;Не сохранять</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>ОК</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Закрыть</translation>
    </message>
</context>
<context>
    <name>ZEB_help</name>
    <message>
        <source>ZEB_Obj_List manual</source>
        <translation>Руководство ZEB_Obj_List</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Закрыть</translation>
    </message>
    <message>
        <source>To the beginning</source>
        <translation>В начало</translation>
    </message>
    <message>
        <source>^</source>
        <translation>^</translation>
    </message>
</context>
<context>
    <name>ZEB_import</name>
    <message>
        <source>a feature on the Moon: it moves with the Moon and has no fixed place</source>
        <translation>деталь поверхности Луны: она движется вместе с Луной и не имеет постоянного положения</translation>
    </message>
    <message>
        <source>more than %1 objects: too many for an observing list</source>
        <translation>более %1 объектов: слишком много для списка наблюдений</translation>
    </message>
    <message>
        <source>columns 33 to 52 hold no R.A. and Decl. in degrees</source>
        <translation>в колонках 33–52 нет R.A. и Decl. в градусах</translation>
    </message>
    <message>
        <source>R.A. &quot;%1&quot; out of range</source>
        <translation>R.A. «%1» вне допустимых пределов</translation>
    </message>
    <message>
        <source>R.A. &quot;%1&quot;: %2</source>
        <translation>R.A. «%1»: %2</translation>
    </message>
    <message>
        <source>Decl. &quot;%1&quot; out of range</source>
        <translation>Decl. «%1» вне допустимых пределов</translation>
    </message>
    <message>
        <source>Decl. &quot;%1&quot;: %2</source>
        <translation>Decl. «%1»: %2</translation>
    </message>
    <message>
        <source>the header row names no name column and no R.A. and Decl. columns</source>
        <translation>в строке заголовка нет ни колонки имени, ни колонок R.A. и Decl.</translation>
    </message>
    <message>
        <source>epoch &quot;%1&quot; is no year</source>
        <translation>эпоха «%1» — не год</translation>
    </message>
    <message>
        <source>proper motion is no number of milliarcseconds a year</source>
        <translation>собственное движение — не число миллисекунд дуги в год</translation>
    </message>
    <message>
        <source>neither coordinates nor a name</source>
        <translation>нет ни координат, ни имени</translation>
    </message>
    <message>
        <source>comment not written: the format has none</source>
        <translation>комментарий не записан: в формате их нет</translation>
    </message>
    <message>
        <source>not &quot;name  HH MM SS.SS +DD MM SS.S equinox&quot;</source>
        <translation>не «имя  ЧЧ ММ СС.СС +ГГ ММ СС.С равноденствие»</translation>
    </message>
    <message>
        <source>equinox &quot;%1&quot; is not known</source>
        <translation>равноденствие «%1» неизвестно</translation>
    </message>
    <message>
        <source>name cut to %1 characters</source>
        <translation>имя обрезано до %1 знаков</translation>
    </message>
    <message>
        <source>too long for a name</source>
        <translation>слишком длинно для имени</translation>
    </message>
    <message>
        <source>not written: the format finds objects by name, and this one has none it can hold</source>
        <translation>не записан: формат находит объекты по имени, а у этого нет имени, которое формат может хранить</translation>
    </message>
    <message>
        <source>XML, but not an Open Astronomy Log (root &lt;%1&gt;)</source>
        <translation>XML, но не Open Astronomy Log (корень &lt;%1&gt;)</translation>
    </message>
    <message>
        <source>position &quot;%1&quot;, &quot;%2&quot; is no R.A. and Decl. in its unit</source>
        <translation>положение «%1», «%2» — не R.A. и Decl. в указанных единицах</translation>
    </message>
    <message>
        <source>not well-formed XML at line %1: %2</source>
        <translation>ошибка в XML в строке %1: %2</translation>
    </message>
    <message>
        <source>XML without any element</source>
        <translation>XML без единого элемента</translation>
    </message>
    <message>
        <source>the object&apos;s block does not end</source>
        <translation>блок объекта не закрыт</translation>
    </message>
    <message>
        <source>the object has no name</source>
        <translation>у объекта нет имени</translation>
    </message>
    <message>
        <source>not written: the format finds objects by name, and it has none</source>
        <translation>не записан: формат находит объекты по имени, а имени нет</translation>
    </message>
    <message>
        <source>not well-formed JSON at line %1: %2</source>
        <translation>ошибка в JSON в строке %1: %2</translation>
    </message>
    <message>
        <source>JSON, but not a Stellarium observing list (no &quot;observingLists&quot;)</source>
        <translation>JSON, но не список наблюдений Stellarium (нет «observingLists»)</translation>
    </message>
    <message>
        <source>not an object</source>
        <translation>не объект</translation>
    </message>
    <message>
        <source>the file holds no observing list</source>
        <translation>в файле нет списка наблюдений</translation>
    </message>
    <message>
        <source>epoch %1 precessed to J2000</source>
        <translation>эпоха %1 приведена прецессией к J2000</translation>
    </message>
    <message>
        <source>objects written by name only: %1; the format holds no coordinates, the program that reads it finds them by name</source>
        <translation>объектов записано только по имени: %1; формат не хранит координат, читающая его программа находит объекты по имени</translation>
    </message>
    <message>
        <source>%1 objects written, %2 notes</source>
        <translation>записано объектов: %1, замечаний: %2</translation>
    </message>
    <message>
        <source>row %1: &quot;%2&quot;: %3</source>
        <translation>строка списка %1: «%2»: %3</translation>
    </message>
    <message>
        <source>of date</source>
        <translation>эпохи даты</translation>
    </message>
    <message>
        <source>line %1</source>
        <translation>строка %1</translation>
    </message>
    <message>
        <source>entry %1</source>
        <translation>запись %1</translation>
    </message>
    <message>
        <source>the file is empty</source>
        <translation>файл пуст</translation>
    </message>
    <message>
        <source>a binary file, not a list</source>
        <translation>двоичный файл, а не список</translation>
    </message>
    <message>
        <source>read as %1 (byte-order mark)</source>
        <translation>прочитан как %1 (по метке порядка байтов)</translation>
    </message>
    <message>
        <source>a .lst list: read it with &quot;Read and Add list&quot;</source>
        <translation>это список .lst: читайте его командой «Прочитать и добавить список»</translation>
    </message>
    <message>
        <source>no list in any format known here</source>
        <translation>нет списка ни в одном известном формате</translation>
    </message>
    <message>
        <source>no such file</source>
        <translation>нет такого файла</translation>
    </message>
    <message>
        <source>not a regular file</source>
        <translation>не обычный файл</translation>
    </message>
    <message>
        <source>Stellarium observing list</source>
        <translation>Список наблюдений Stellarium</translation>
    </message>
    <message>
        <source>SkySafari observing list</source>
        <translation>Список наблюдений SkySafari</translation>
    </message>
    <message>
        <source>Comma-separated targets</source>
        <translation>Цели через запятую (CSV)</translation>
    </message>
    <message>
        <source>Cartes du Ciel observing list</source>
        <translation>Список наблюдений Cartes du Ciel</translation>
    </message>
    <message>
        <source>KStars wish list or plain names</source>
        <translation>Список желаний KStars или просто имена</translation>
    </message>
    <message>
        <source>Open Astronomy Log 2 targets</source>
        <translation>Цели Open Astronomy Log 2</translation>
    </message>
    <message>
        <source>Keck-style star list</source>
        <translation>Звёздный список в стиле Keck</translation>
    </message>
    <message>
        <source>a body of the solar system: it has no fixed place to store</source>
        <translation>тело Солнечной системы: у него нет постоянного положения для списка</translation>
    </message>
    <message>
        <source>precessed from %1 to J2000</source>
        <translation>прецессия от %1 к J2000</translation>
    </message>
    <message>
        <source>proper motion applied to %1</source>
        <translation>собственное движение учтено на %1</translation>
    </message>
    <message>
        <source>not found by any of its names: %1</source>
        <translation>не найден ни по одному из имён: %1</translation>
    </message>
    <message>
        <source>not found by name</source>
        <translation>не найден по имени</translation>
    </message>
    <message>
        <source>not found</source>
        <translation>не найден</translation>
    </message>
    <message>
        <source>objects precessed to J2000: %1</source>
        <translation>объектов приведено прецессией к J2000: %1</translation>
    </message>
    <message>
        <source>objects moved by their proper motion to %1: %2</source>
        <translation>объектов сдвинуто собственным движением на %1: %2</translation>
    </message>
    <message>
        <source>%1 objects read: %2 with their coordinates, %3 found by name, %4 not understood</source>
        <translation>прочитано объектов: %1; с координатами: %2, найдено по имени: %3, не понято: %4</translation>
    </message>
    <message>
        <source>Not read: %1</source>
        <translation>Не прочитан: %1</translation>
    </message>
    <message>
        <source>List: %1</source>
        <translation>Список: %1</translation>
    </message>
    <message>
        <source>Nothing was added to the list: not one object has coordinates.</source>
        <translation>В список ничего не добавлено: ни у одного объекта нет координат.</translation>
    </message>
    <message>
        <source>a quote opened in this line is not closed: the row is not read</source>
        <translation>кавычка, открытая в этой строке, не закрыта: строка не прочитана</translation>
    </message>
    <message>
        <source>the list id %1 is given %2 times: only the last of those lists is read, the others are left out</source>
        <translation>идентификатор списка %1 встречается %2 раз(а): прочитан только последний из этих списков, остальные пропущены</translation>
    </message>
    <message>
        <source>not found by this name here: read back, the list would lose it (%1)</source>
        <translation>по этому имени здесь не найден: при обратном чтении список его потеряет (%1)</translation>
    </message>
    <message>
        <source>this name finds an object %1 arc minutes from the row&apos;s place: read back, the list would put it there</source>
        <translation>по этому имени находится объект в %1 угловых минутах от положения строки: при обратном чтении список поставит его туда</translation>
    </message>
    <message>
        <source>not understood: %1</source>
        <translation>не понято: %1</translation>
    </message>
    <message>
        <source> and %1 more</source>
        <translation> и ещё %1</translation>
    </message>
    <message>
        <source>read as UTF-8 (byte-order mark)</source>
        <translation>прочитан как UTF-8 (по метке порядка байтов)</translation>
    </message>
    <message>
        <source>lines not in UTF-8, read as Latin-1 (ISO 8859-1): %1</source>
        <translation>строки не в UTF-8, прочитаны как Latin-1 (ISO 8859-1): %1</translation>
    </message>
    <message>
        <source>%1 bytes: far larger than any observing list (at most %2 bytes, %3 MiB, are read)</source>
        <translation>%1 байт: намного больше любого списка наблюдений (читается не более %2 байт, %3 МиБ)</translation>
    </message>
    <message>
        <source>named %1 in the file</source>
        <translation>в файле назван %1</translation>
    </message>
    <message>
        <source>epoch &quot;%1&quot; is not from %2 to %3</source>
        <translation>эпоха «%1» не в пределах от %2 до %3</translation>
    </message>
    <message>
        <source>equinox &quot;%1&quot; is not from %2 to %3</source>
        <translation>равноденствие «%1» не в пределах от %2 до %3</translation>
    </message>
    <message>
        <source>proper motion &quot;%1&quot; is no number or faster than %2&quot; a year</source>
        <translation>собственное движение «%1» — не число или быстрее %2″ в год</translation>
    </message>
    <message>
        <source>the apparent place of date</source>
        <translation>видимого места на дату</translation>
    </message>
    <message>
        <source>placed for the moment of the import, %1 UTC (they move): %2</source>
        <translation>положение на момент импорта, %1 UTC (светила движутся): %2</translation>
    </message>
    <message>
        <source>not written: the epoch &quot;%1&quot; is no year from %2 to %3</source>
        <translation>не записан: эпоха «%1» — не год от %2 до %3</translation>
    </message>
</context>
<context>
    <name>ZEB_import_report</name>
    <message>
        <source>List report</source>
        <translation>Отчёт о списке</translation>
    </message>
    <message>
        <source>Save report…</source>
        <translation>Сохранить отчёт…</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Закрыть</translation>
    </message>
    <message>
        <source>Text files(*.txt)</source>
        <translation>Текстовые файлы(*.txt)</translation>
    </message>
    <message>
        <source>All files(*.*)</source>
        <translation>Все файлы(*.*)</translation>
    </message>
    <message>
        <source>The report could not be saved to %1:
%2</source>
        <translation>Не удалось сохранить отчёт в %1:
%2</translation>
    </message>
</context>
<context>
    <name>ZEB_list</name>
    <message>
        <source>ZEB List</source>
        <translation>Список ZEB</translation>
    </message>
    <message>
        <source>         LIst of observational objects.</source>
        <translation>         Список объектов наблюдения.</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Clear objects list&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Очистить список объектов&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Clear list</source>
        <translation>Очистить</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Select .lst file, Read it and Add objects to list&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Выбрать файл .lst, прочитать его и добавить объекты в список&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Read .lst file</source>
        <translation>Прочитать .lst</translation>
    </message>
    <message>
        <source>No file name given</source>
        <translation>Не задано имя файла</translation>
    </message>
    <message>
        <source>All files(*.*)</source>
        <translation>Все файлы(*.*)</translation>
    </message>
    <message>
        <source>The list could not be saved to %1:
%2</source>
        <translation>Не удалось сохранить список в %1:
%2</translation>
    </message>
    <message>
        <source>Choose objects list file</source>
        <translation>Выберите файл списка объектов</translation>
    </message>
    <message>
        <source>%1: not a regular file, not read</source>
        <translation>%1: не обычный файл, не прочитан</translation>
    </message>
    <message>
        <source>The object list has changes that are not saved.</source>
        <translation>В списке объектов есть несохранённые изменения.</translation>
    </message>
    <message>
        <source>Save them before %1?</source>
        <translation>Сохранить их перед %1?</translation>
    </message>
    <message>
        <source>clearing the list</source>
        <translation>очисткой списка</translation>
    </message>
    <message>
        <source>Choose a list to import</source>
        <translation>Выберите список для импорта</translation>
    </message>
    <message>
        <source>Every list format(%1)</source>
        <translation>Все форматы списков(%1)</translation>
    </message>
    <message>
        <source>%1 (%2 objects)</source>
        <translation>%1 (объектов: %2)</translation>
    </message>
    <message>
        <source>Import list</source>
        <translation>Импорт списка</translation>
    </message>
    <message>
        <source>The file holds %1 lists. Which one is to be added?</source>
        <translation>В файле списков: %1. Какой из них добавить?</translation>
    </message>
    <message>
        <source>%1: not imported: %2</source>
        <translation>%1: не импортирован: %2</translation>
    </message>
    <message>
        <source>%1: nothing added: %2</source>
        <translation>%1: ничего не добавлено: %2</translation>
    </message>
    <message>
        <source>The list is empty: nothing to export</source>
        <translation>Список пуст: экспортировать нечего</translation>
    </message>
    <message>
        <source>Export the list</source>
        <translation>Экспорт списка</translation>
    </message>
    <message>
        <source>%1: not exported: %2</source>
        <translation>%1: не экспортирован: %2</translation>
    </message>
    <message>
        <source>%1: %2, %3.</source>
        <translation>%1: %2, %3.</translation>
    </message>
    <message numerus="yes">
        <source>%n objects</source>
        <translation>
            <numerusform>%n объект</numerusform>
            <numerusform>%n объекта</numerusform>
            <numerusform>%n объектов</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n comments</source>
        <translation>
            <numerusform>%n комментарий</numerusform>
            <numerusform>%n комментария</numerusform>
            <numerusform>%n комментариев</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n comment lines look like coordinates (first: line %1); objects need &quot;hh mm ss : dd mm ss&quot;.</source>
        <translation>
            <numerusform>%n строка-комментарий похожа на координаты (первая: строка %1); объекту нужно «hh mm ss : dd mm ss».</numerusform>
            <numerusform>%n строки-комментария похожи на координаты (первая: строка %1); объекту нужно «hh mm ss : dd mm ss».</numerusform>
            <numerusform>%n строк-комментариев похожи на координаты (первая: строка %1); объекту нужно «hh mm ss : dd mm ss».</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n lines read as Latin-1.</source>
        <translation>
            <numerusform>%n строка прочитана как Latin-1.</numerusform>
            <numerusform>%n строки прочитаны как Latin-1.</numerusform>
            <numerusform>%n строк прочитаны как Latin-1.</numerusform>
        </translation>
    </message>
    <message>
        <source>The file&apos;s old content was put back.</source>
        <translation>Прежнее содержимое файла восстановлено.</translation>
    </message>
    <message>
        <source>The file&apos;s old content could NOT be put back: save the list elsewhere.</source>
        <translation>Прежнее содержимое файла восстановить НЕ удалось: сохраните список в другой файл.</translation>
    </message>
    <message>
        <source>%1 has changed since this list was read or saved here: another program, or ZEB_Obj_List running twice, has written it.</source>
        <translation>Файл %1 изменился после того, как список был здесь прочитан или сохранён: его записала другая программа или второй экземпляр ZEB_Obj_List.</translation>
    </message>
    <message>
        <source>Overwrite what is there now?</source>
        <translation>Перезаписать то, что в нём сейчас?</translation>
    </message>
    <message>
        <source>Overwrite</source>
        <translation>Перезаписать</translation>
    </message>
    <message>
        <source>Save elsewhere...</source>
        <translation>Сохранить в другой...</translation>
    </message>
    <message>
        <source>%1: does not fit into memory, not read</source>
        <translation>%1: не помещается в памяти, не прочитан</translation>
    </message>
    <message>
        <source>%1: read error, not read</source>
        <translation>%1: ошибка чтения, не прочитан</translation>
    </message>
    <message>
        <source>The list could not be exported to %1:
%2</source>
        <translation>Не удалось экспортировать список в %1:
%2</translation>
    </message>
    <message numerus="yes">
        <source>%n objects have an epoch the telescope does not take (first: line %1); Send refuses them until they are brought to J2000.</source>
        <translation>
            <numerusform>%n объект с эпохой, которую телескоп не принимает (первый: строка %1); Передать откажет, пока он не приведён к J2000.</numerusform>
            <numerusform>%n объекта с эпохой, которую телескоп не принимает (первый: строка %1); Передать откажет, пока они не приведены к J2000.</numerusform>
            <numerusform>%n объектов с эпохой, которую телескоп не принимает (первый: строка %1); Передать откажет, пока они не приведены к J2000.</numerusform>
        </translation>
    </message>
    <message>
        <source>%1: too large for a list (%2 lines, at most %3), not read</source>
        <translation>%1: слишком велик для списка (строк: %2, допустимо не более %3), не прочитан</translation>
    </message>
    <message>
        <source>%1: too large for a list (%2 MiB, at most %3 MiB), not read</source>
        <translation>%1: слишком велик для списка (%2 МиБ, допустимо не более %3 МиБ), не прочитан</translation>
    </message>
</context>
<context>
    <name>ZEB_log</name>
    <message>
        <source>ZEB Log</source>
        <translation>ZEB Журнал</translation>
    </message>
    <message>
        <source>Night of</source>
        <translation>Ночь</translation>
    </message>
    <message>
        <source>Which lines to show</source>
        <translation>Какие строки показывать</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Поиск</translation>
    </message>
    <message>
        <source>Show only the lines that hold this text</source>
        <translation>Показывать только строки с этим текстом</translation>
    </message>
    <message>
        <source>&amp;Tonight</source>
        <translation>&amp;Эта ночь</translation>
    </message>
    <message>
        <source>Show tonight&apos;s log, followed as it grows</source>
        <translation>Журнал этой ночи, с новыми строками по мере записи</translation>
    </message>
    <message>
        <source>&amp;Open night...</source>
        <translation>&amp;Открыть ночь...</translation>
    </message>
    <message>
        <source>Show the log of another night</source>
        <translation>Показать журнал другой ночи</translation>
    </message>
    <message>
        <source>Export &amp;CSV...</source>
        <translation>Экспорт &amp;CSV...</translation>
    </message>
    <message>
        <source>Export O&amp;AL...</source>
        <translation>Экспорт O&amp;AL...</translation>
    </message>
    <message>
        <source>&amp;Note:</source>
        <translation>&amp;Заметка:</translation>
    </message>
    <message>
        <source>What happened, for the night&apos;s record</source>
        <translation>Что произошло — для журнала ночи</translation>
    </message>
    <message>
        <source>Add note</source>
        <translation>Добавить заметку</translation>
    </message>
    <message>
        <source> min</source>
        <translation> мин</translation>
    </message>
    <message>
        <source>Minutes lost; the note says why</source>
        <translation>Потерянные минуты; заметка говорит почему</translation>
    </message>
    <message>
        <source>Time lost</source>
        <translation>Потеря времени</translation>
    </message>
    <message>
        <source>All lines</source>
        <translation>Все строки</translation>
    </message>
    <message>
        <source>Commands</source>
        <translation>Команды</translation>
    </message>
    <message>
        <source>States</source>
        <translation>Состояния</translation>
    </message>
    <message>
        <source>Notes</source>
        <translation>Заметки</translation>
    </message>
    <message>
        <source>Flags</source>
        <translation>Флаги</translation>
    </message>
    <message>
        <source>Site time</source>
        <translation>Местное время</translation>
    </message>
    <message>
        <source>UTC</source>
        <translation>UTC</translation>
    </message>
    <message>
        <source>Kind</source>
        <translation>Вид</translation>
    </message>
    <message>
        <source>Command</source>
        <translation>Команда</translation>
    </message>
    <message>
        <source>Object</source>
        <translation>Объект</translation>
    </message>
    <message>
        <source>R.A.</source>
        <translation>R.A.</translation>
    </message>
    <message>
        <source>Decl.</source>
        <translation>Decl.</translation>
    </message>
    <message>
        <source>Epoch</source>
        <translation>Эпоха</translation>
    </message>
    <message>
        <source>Offsets</source>
        <translation>Смещения</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Текст</translation>
    </message>
    <message>
        <source>start</source>
        <translation>запуск</translation>
    </message>
    <message>
        <source>stop</source>
        <translation>завершение</translation>
    </message>
    <message>
        <source>host</source>
        <translation>хост</translation>
    </message>
    <message>
        <source>level</source>
        <translation>уровень</translation>
    </message>
    <message>
        <source>command</source>
        <translation>команда</translation>
    </message>
    <message>
        <source>reply</source>
        <translation>ответ</translation>
    </message>
    <message>
        <source>not sent</source>
        <translation>не отправлено</translation>
    </message>
    <message>
        <source>abandoned</source>
        <translation>оставлено</translation>
    </message>
    <message>
        <source>timed out</source>
        <translation>нет ответа вовремя</translation>
    </message>
    <message>
        <source>mode</source>
        <translation>режим</translation>
    </message>
    <message>
        <source>no state</source>
        <translation>нет состояния</translation>
    </message>
    <message>
        <source>state again</source>
        <translation>состояние снова</translation>
    </message>
    <message>
        <source>settled</source>
        <translation>навёлся</translation>
    </message>
    <message>
        <source>FLAG</source>
        <translation>ФЛАГ</translation>
    </message>
    <message>
        <source>note</source>
        <translation>заметка</translation>
    </message>
    <message>
        <source>time lost</source>
        <translation>потеря времени</translation>
    </message>
    <message>
        <source>%1 could not be read: %2</source>
        <translation>%1 не читается: %2</translation>
    </message>
    <message>
        <source>Tonight (%1)</source>
        <translation>Эта ночь (%1)</translation>
    </message>
    <message>
        <source>Night of %1</source>
        <translation>Ночь %1</translation>
    </message>
    <message>
        <source>The night log is off (ZEB_NIGHT_LOG=0).</source>
        <translation>Журнал ночи выключен (ZEB_NIGHT_LOG=0).</translation>
    </message>
    <message numerus="yes">
        <source>%n object(s) observed</source>
        <translation>
            <numerusform>%n объект наблюдался</numerusform>
            <numerusform>%n объекта наблюдались</numerusform>
            <numerusform>%n объектов наблюдались</numerusform>
        </translation>
    </message>
    <message>
        <source>tracking %1 h %2 min</source>
        <translation>ведение %1 ч %2 мин</translation>
    </message>
    <message numerus="yes">
        <source>%n min lost</source>
        <translation>
            <numerusform>%n мин потеряна</numerusform>
            <numerusform>%n мин потеряны</numerusform>
            <numerusform>%n мин потеряно</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n flag(s)</source>
        <translation>
            <numerusform>%n флаг</numerusform>
            <numerusform>%n флага</numerusform>
            <numerusform>%n флагов</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n command(s) not sent</source>
        <translation>
            <numerusform>%n команда не отправлена</numerusform>
            <numerusform>%n команды не отправлены</numerusform>
            <numerusform>%n команд не отправлено</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n gap(s) in the state</source>
        <translation>
            <numerusform>%n пропуск состояния</numerusform>
            <numerusform>%n пропуска состояния</numerusform>
            <numerusform>%n пропусков состояния</numerusform>
        </translation>
    </message>
    <message>
        <source>Night logs(*.tsv)</source>
        <translation>Журналы ночей(*.tsv)</translation>
    </message>
    <message>
        <source>All files(*.*)</source>
        <translation>Все файлы(*.*)</translation>
    </message>
    <message>
        <source>The night could not be saved to %1:
%2</source>
        <translation>Ночь не удалось сохранить в %1:
%2</translation>
    </message>
    <message>
        <source>CSV files(*.csv)</source>
        <translation>Файлы CSV(*.csv)</translation>
    </message>
    <message>
        <source>Observing logs(*.xml)</source>
        <translation>Журналы наблюдений(*.xml)</translation>
    </message>
    <message>
        <source>failed</source>
        <translation>сбой</translation>
    </message>
</context>
<context>
    <name>ZEB_plan</name>
    <message>
        <source>up, sets in %1</source>
        <translation>заходит через %1</translation>
    </message>
    <message>
        <source>up, does not set</source>
        <translation>не заходит</translation>
    </message>
    <message>
        <source>in the zenith hole until %1</source>
        <translation>в зенитной зоне до %1</translation>
    </message>
    <message>
        <source>rises at %1</source>
        <translation>восходит в %1</translation>
    </message>
    <message>
        <source>not tonight</source>
        <translation>не этой ночью</translation>
    </message>
    <message>
        <source>below the limit</source>
        <translation>ниже предела</translation>
    </message>
    <message>
        <source>ZEB Plan</source>
        <translation>План ZEB</translation>
    </message>
    <message>
        <source>Night of</source>
        <translation>Ночь с</translation>
    </message>
    <message>
        <source>The evening on which the night starts, in site time</source>
        <translation>Вечер, с которого начинается ночь, по местному времени обсерватории</translation>
    </message>
    <message>
        <source>Tonight</source>
        <translation>Эта ночь</translation>
    </message>
    <message>
        <source>Show the night of today&apos;s evening (before local noon: the night that is ending)</source>
        <translation>Показать ночь, начинающуюся сегодня вечером (до местного полудня — ночь, которая сейчас заканчивается)</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Имя</translation>
    </message>
    <message>
        <source>R.A.</source>
        <translation>Пр.восх.</translation>
    </message>
    <message>
        <source>Decl.</source>
        <translation>Склон.</translation>
    </message>
    <message>
        <source>Z now</source>
        <translation>Z сейчас</translation>
    </message>
    <message>
        <source>A now</source>
        <translation>A сейчас</translation>
    </message>
    <message>
        <source>Airmass</source>
        <translation>Возд. масса</translation>
    </message>
    <message>
        <source>HA</source>
        <translation>Час. угол</translation>
    </message>
    <message>
        <source>Transit</source>
        <translation>Кульмин.</translation>
    </message>
    <message>
        <source>Z transit</source>
        <translation>Z в кульм.</translation>
    </message>
    <message>
        <source>Usable</source>
        <translation>Доступно</translation>
    </message>
    <message>
        <source>Now</source>
        <translation>Сейчас</translation>
    </message>
    <message>
        <source>The epoch is no plausible year; 2000.0 is taken instead.</source>
        <translation>Эпоха не похожа на год; вместо неё взята 2000.0.</translation>
    </message>
    <message>
        <source>site</source>
        <translation>местн.</translation>
    </message>
    <message>
        <source>UT</source>
        <translation>UT</translation>
    </message>
    <message>
        <source>zenith hole (5°)</source>
        <translation>зенитная зона (5°)</translation>
    </message>
    <message>
        <source>below the limit (80°)</source>
        <translation>ниже предела (80°)</translation>
    </message>
    <message>
        <source>Sunset %1, sunrise %2; dark (sun below −12°) %3</source>
        <translation>Заход Солнца %1, восход %2; темно (Солнце ниже −12°) %3</translation>
    </message>
    <message>
        <source>up, in the zenith hole at %1</source>
        <translation>в зенитной зоне с %1</translation>
    </message>
    <message>
        <source>Not for the telescope as it stands: it takes no epoch &quot;%1&quot; (only J2000 and the years 1950 to 2098), so Send refuses this object. Bring it to J2000 first.</source>
        <translation>Не для телескопа в таком виде: он не принимает эпоху «%1» (только J2000 и годы от 1950 до 2098), поэтому Передать откажет для этого объекта. Сначала приведите его к J2000.</translation>
    </message>
    <message>
        <source>epoch %1: not sent</source>
        <translation>эпоха %1: не посылается</translation>
    </message>
    <message>
        <source>Moon</source>
        <translation>Луна</translation>
    </message>
    <message>
        <source>rot.</source>
        <translation>вращ.</translation>
    </message>
    <message>
        <source>Distance from the Moon now (while it is up), and in brackets the least while usable and the Moon is up</source>
        <translation>Расстояние от Луны сейчас (пока она над горизонтом), в скобках — наименьшее за время наблюдения, пока Луна над горизонтом</translation>
    </message>
    <message>
        <source>Field rotation now, degrees per minute, and in brackets the highest while usable; limit %1</source>
        <translation>Вращение поля сейчас, градусов в минуту, в скобках — наибольшее за время наблюдения; предел %1</translation>
    </message>
    <message>
        <source>Parallactic angle now %1°</source>
        <translation>Параллактический угол сейчас %1°</translation>
    </message>
    <message>
        <source>Moon rises %1, sets %2, %3% lit</source>
        <translation>Луна восходит в %1, заходит в %2, освещена на %3%</translation>
    </message>
    <message>
        <source>slew</source>
        <translation>навед.</translation>
    </message>
    <message>
        <source>Time to reach it from where the telescope was last reported (from the zenith when it has not reported), with settling</source>
        <translation>Время наведения от положения, которое телескоп сообщил последним (от зенита, если он ещё не сообщал), с успокоением</translation>
    </message>
    <message>
        <source>Next: %1</source>
        <translation>Следующий: %1</translation>
    </message>
</context>
<context>
    <name>ZEB_sky</name>
    <message>
        <source>ZEB Sky</source>
        <translation>Небо ZEB</translation>
    </message>
    <message>
        <source>Name = </source>
        <translation>Имя = </translation>
    </message>
    <message>
        <source>R.A. = </source>
        <translation>Пр.восх. = </translation>
    </message>
    <message>
        <source>Decl. = </source>
        <translation>Склон. = </translation>
    </message>
    <message>
        <source>Epoch = </source>
        <translation>Эпоха = </translation>
    </message>
    <message>
        <source>A = </source>
        <translation>A = </translation>
    </message>
    <message>
        <source>Z = </source>
        <translation>Z = </translation>
    </message>
    <message>
        <source>N</source>
        <translation>С</translation>
    </message>
    <message>
        <source>S</source>
        <translation>Ю</translation>
    </message>
    <message>
        <source>E</source>
        <translation>В</translation>
    </message>
    <message>
        <source>W</source>
        <translation>З</translation>
    </message>
</context>
<context>
    <name>ZEB_watch</name>
    <message>
        <source>ZEB Watch</source>
        <translation>ZEB Наблюдение</translation>
    </message>
    <message>
        <source>R.A. %1   Decl. %2 (J2000)</source>
        <translation>Пр.восх. %1   Склон. %2 (J2000)</translation>
    </message>
</context>
</TS>
