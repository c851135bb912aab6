-- The organisation charts, each kept by its own screen: its flattened table (named as the view
-- ORG_CHART_ROWS names it, in lower case), the screen, and its management departments, personnel
-- departments, versions and versions' trees. The charts' guards, their trees' checks and their
-- rebuild go by this list alone (database/functions/C7-org-chart.sql).
CREATE OR REPLACE FUNCTION insa_org_charts()
RETURNS TABLE (flattened text, program text, managements text, departments text, versions text, tree text)
LANGUAGE sql IMMUTABLE SET search_path FROM CURRENT AS $$
  VALUES ('qa160ms_date', 'QAI180', 'qa150ms', 'qa160ms', 'qa170ms', 'qa170dt'),
         ('qa260ms_date', 'QAI190', 'qa250ms', 'qa260ms', 'qa270ms', 'qa270dt')
$$;

-- Which groups read and write each table of the program, and what every other user reaches of it:
-- the one list by which insa_apply_grants grants (docs/operations.md "Grants and row rules" holds
-- the same rows; the roles test keeps the two equal and checks that every table of the schema is
-- listed). A table that is not listed is its owner's alone.
--   readers    groups that read every row ('everyone': every user whose rights hold a program;
--              'signin': every login, also one without any program); writers read too
--   writers    groups that add, change and remove every row: through the programs that write the
--              table where insa_table_writers lists them; else the departments' rows and the
--              counters, whose guards know their keepers
--   others     what every other user reaches: 'own' his own rows (those insa_own_rows names),
--              'own, writes' his own
--              rows read, added, changed and removed, 'own, saves' his own rows read, added and
--              changed (none of his screens removes one), 'own, removes' his own rows read and
--              removed, 'columns' the columns that carry no pay and no personal value
--              (insa_open_column), 'columns, writes' those columns read and every row updated
--              as the table's guards allow, 'dept, writes' the rows of the employees (labourers,
--              departments) his posts cover added, changed and removed (insa_dept_rows_guard),
--              'dept, removes' those rows removed only, 'counts' counters added and moved on by one
--              (insa_counter_guard)
--   read_with  a user whose program rights hold one of them reads every row (of a table of
--              insa_read_reach, the rows of the people his posts cover)
--   write_with a user whose program rights hold one of them reads and writes every row (the
--              attendance keepers' leave balances, the welfare screens' people): the programs that
--              write the table, and nobody else writes it, HR included, since the right over all
--              departments widens whose rows a user reaches, not which tables (a program reserved
--              to HR counts only with that right, insa_rights_programs); the groups that keep
--              such a table read it
-- Groups are the short names of insa_group_role. Table names in lower case.
CREATE OR REPLACE FUNCTION insa_table_rules()
RETURNS TABLE (table_name text, readers text[], writers text[], others text, read_with text[], write_with text[])
LANGUAGE sql IMMUTABLE SET search_path FROM CURRENT AS $$
  SELECT t, r.readers, r.writers, r.others, r.read_with, r.write_with
    FROM (VALUES
      -- What the closings and the pay run go by, read by everyone: the pay day (QJI010), the
      -- information values (QJI050: the overtime divisor, who is left out of payroll ...), the codes
      -- (the work parts of QBI280 and the leave's entry limit of QBS290, each its own head,
      -- insa_row_writes; the rest an installation's), the monthly closing flags (the closing QBI080
      -- and the pay closing QDI200) and the extra suspension days (QDI340, QDI260) are written by
      -- the programs whose screens write them.
      -- Who stands in which department, by which the department rights below are decided: the
      -- orders (QAI150 and its confirmation; the orders' list QAS160 reads them) and the organisation chart
      -- (QAI180). Every user reads
      -- the orders but their salary step (insa_open_column), which with the class and the salary
      -- table gives the basic pay: the HR, personnel and pay groups read it, as the master's.
      ('{qa140hs,qa140ms}',
       '{hr,personnel,pay}'::text[], NULL::text[], 'columns'::text, NULL::text[], '{QAI150}'::text[]),
      ('{qa150ms,qa160ms,qa170dt,qa170ms}',
       '{everyone}', NULL, NULL, NULL, '{QAI180}'),
      -- The charts flattened, and both charts as their tables give them: the server rebuilds each
      -- for its chart's screen (insa_rebuild_org_chart), no user writes them.
      ('{qa160ms_date,qa260ms_date,org_chart_rows}',
       '{everyone}', NULL, NULL, NULL, NULL),
      -- The second organisation chart, kept by its own screen (QAI190) like the first.
      ('{qa250ms,qa260ms,qa270dt,qa270ms}',
       '{everyone}', NULL, NULL, NULL, '{QAI190}'),
      -- An employee's schooling, licences, languages, awards and penalties, trips abroad and union
      -- posts: the lists of the personnel master (QAI010), the languages screen (QAI090) and the
      -- orders' removal of a cancelled hire (QAI150), which write them with the right over all
      -- departments alone (insa_table_writers). The licences, languages, awards and penalties and
      -- trips abroad, and the union posts (union membership like the master's union flags,
      -- insa_open_column), only the screens that show them read: the personnel master, its printed
      -- card and the staff list's personnel card (QAI010, QAP010, QAS130), which reach every employee
      -- with the right over all departments alone, and the master outside HR the employees it loads
      -- for its user, his own and his managed departments' (insa_master_loads; of the union posts
      -- through insa_master_rows); a user without the master reads none of them, his own neither
      -- (insa_own_screens). The schooling likewise only the
      -- screens that show it: the staff list and personnel card, the registers, the headcount and the
      -- insurance statistics (QAS130, QAS190, QAS140, QDS130: the HR department's, ZA160MS, read
      -- through its groups) and the personnel master of the employees it reaches (insa_master_reach).
      -- The check-up institutions (QAI240) and the appraisal periods (QAI200) by HR and their screens.
      ('{qa030ms}',
       '{hr,personnel}', '{hr}', NULL, '{QAI010}', NULL),
      ('{qa050ms,qa070ms,qa110ms}',
       '{hr}', '{hr}', 'own', '{QAI010}', NULL),
      -- (The languages screen lists the employees of its user's departments, insa_read_reach.)
      ('{qa060ms}',
       '{hr}', '{hr}', 'own', '{QAI010,QAI090}', NULL),
      ('{qa120ms}',
       '{hr,personnel}', '{hr}', NULL, NULL, NULL),
      ('{qa190ms}',
       '{everyone}', NULL, NULL, NULL, '{QAI240}'),
      ('{qa200ms}',
       '{everyone}', NULL, NULL, NULL, '{QAI200}'),
      -- The tables of the surrounding systems. The lift access rows (the card screens QGI301,
      -- QGI310) and the season tickets' use flags (QGI360) by the labour group; the gondola tickets
      -- (QII370) by HR for anyone and by every user for himself; the member photos by the
      -- personnel master (QAI010: HR the employees', every user his own on his personnel page,
      -- under his member number), the applicants' confirmation (QGI030, QGI035) the labourers' and
      -- the contractors' screen (QII090) its staff's (insa_row_writes), which no screen shows:
      -- read by their writers, each the kind he writes (insa_member_photos, A8-roles.sql), and by
      -- every user his own;
      -- the values of the year-end simplified-service import by the periods screen that loads them
      -- (QEI170), which no other screen reads.
      -- The sales, outlets, menus, discounts, gate log and season tickets are the other systems'
      -- and written by no user.
      ('{bb020ms,kg220ms}',
       '{everyone}', '{hr,labour}', NULL, NULL, NULL),
      ('{bb050ms}',
       '{everyone}', '{hr}', 'own, writes', NULL, NULL),
      ('{bx010ms}',
       NULL, NULL, 'own, writes', NULL, '{QAI010,QII090,QGI030,QGI035}'),
      ('{datemp}',
       NULL, NULL, NULL, NULL, '{QEI170}'),
      ('{cx011ms,dz010ms,ja010ms,jb010ms,jc020ms,kg320ms}',
       '{everyone}', NULL, NULL, NULL, NULL),
      -- The gate passages of every card and ticket: HR's. The labour group's card list (QGI310)
      -- learns the last passage of each labourer's card through insa_card_last_pass, the gondola
      -- tickets' screen (QII370) whether a ticket was used through insa_ticket_used (his own
      -- tickets to a user outside HR).
      ('{gatelog2}',
       '{hr}', NULL, NULL, NULL, NULL),
      -- The sales lines, by member number (an employee's number followed by '00'): what people
      -- bought, which the staff-discount search (JGS020) alone shows.
      ('{ia010ms,jc030st}',
       '{hr}', NULL, NULL, '{JGS020}', NULL),
      ('{qj010ms}',
       '{everyone}', NULL, NULL, NULL, '{QJI010}'),
      ('{qj050ms}',
       '{everyone}', NULL, NULL, NULL, '{QJI050}'),
      -- The schools, majors and certificates that the personnel and labourer records pick from: their
      -- settings screens (QJI020, QJI030, QJI040).
      ('{qj020ms}',
       '{everyone}', NULL, NULL, NULL, '{QJI020}'),
      ('{qj030dt,qj030ms}',
       '{everyone}', NULL, NULL, NULL, '{QJI030}'),
      ('{qj040dt,qj040ms}',
       '{everyone}', NULL, NULL, NULL, '{QJI040}'),
      -- (The codes: the main window names the database by one of them when it opens.)
      ('{zx010ms}',
       '{signin}', NULL, NULL, NULL, '{QBI280,QBS290}'),
      -- The calendar, the address and post-code tables and the codes that no screen writes: loaded and
      -- corrected by the installation, written by no user's role.
      ('{va020ms,zx020ms,zx030ms,zx035ms,zx900dt}',
       '{everyone}', NULL, NULL, NULL, NULL),
      ('{qb080ms}',
       '{everyone}', NULL, NULL, NULL, '{QBI080,QDI200}'),
      ('{qb110ms}',
       '{everyone}', NULL, NULL, NULL, '{QDI340,QDI260}'),
      -- The staff's daily attendance, overtime applications and results: a user whose rights hold a
      -- screen that writes them writes them as that screen does (insa_row_writes), their approvals
      -- on his own level (insa_dept_rows_guard); the clock-in rows, written by the clock-in system,
      -- the day entry screens only remove.
      ('{qb040ms,qb060ms,qb070ms}',
       '{everyone}', '{hr}', 'dept, writes', NULL, NULL),
      ('{qb090ms}',
       '{everyone}', '{hr}', 'dept, removes', NULL, NULL),
      -- Their companions (the clock photos' rows), removed with them by the same screens.
      ('{qz010ms}',
       '{everyone}', '{hr}', 'dept, removes', NULL, NULL),
      -- The staff's work plans (QBI020, QBI021 and their approval QBS150) like their attendance, and
      -- the departments' shift hours (QBI010: HR, and a manager over his departments) by the
      -- departments the writer's posts cover; the weekly planning periods (QBI270), the attendance
      -- exceptions (QBI160) and the maternity leaves (QBI130) are HR's; the plan months no screen
      -- writes (the installation's). The maternity leaves are read besides by the screens that
      -- list or reckon with them: the exceptions' list (QBS030), the day entry and its generation
      -- (QBI040, QBI050) and the pay run.
      ('{qb010ms,qb020ms,qb021ms}',
       '{everyone}', '{hr}', 'dept, writes', NULL, NULL),
      ('{qb023ms,qb030ms}',
       '{everyone}', '{hr}', NULL, NULL, NULL),
      ('{qb130ms}',
       '{hr,pay}', '{hr}', NULL, '{QBS030,QBI040,QBI050}', NULL),
      ('{qb024ms}',
       '{everyone}', NULL, NULL, NULL, NULL),
      -- The national holidays on which no family event leave is planned, which nobody writes.
      ('{national_holidays}',
       '{everyone}', NULL, NULL, NULL, NULL),
      -- The labourers' attendance (QGI100, QGI105), holiday exclusions (QGI118), plans (QGI290,
      -- QGI295, QGS295), overtime applications and results (QGI270..QGI280, QGS200): the labour group
      -- writes every row, a user whose rights hold one of those screens the labourers of the
      -- departments his posts cover, the approvals on his own level (insa_dept_rows_guard). The
      -- holiday calendar of temporary staff is QGI119's, the labourers' closing flags those of the
      -- closings QGI115, QGI116 (HR's screens) and the labour pay closing's (QGI120).
      ('{qg100hs,qg100ms,qg105ms,qg106ms,qg115ms}',
       '{everyone}', '{hr,labour}', 'dept, writes', NULL, NULL),
      ('{qg100ts}',
       '{everyone}', NULL, NULL, NULL, '{QGI119}'),
      ('{qg110ms}',
       '{everyone}', NULL, NULL, NULL, '{QGI120,QGI115,QGI116}'),
      -- The labourer records' side rows (QGI010, the applicants' confirmation QGI030, the equipment
      -- QGI020, the certificates QGI080, the cards QGI301, QGI310) are the labour group's; the
      -- licences, family and languages of a labourer and the applicants' photographs it alone reads.
      -- The applicants' intakes per user are the installation's: no screen writes them.
      -- The equipment handed out, with its prices, and the cards' holders only the labour screens
      -- show (the records, the equipment, the cards and the labour pay run's leavers); a labourer's
      -- schooling and certificates likewise (the records, the labourer page and list, the
      -- certificates QGI080; the headcount by schooling, QAS140, counts them with the right over
      -- all departments alone).
      ('{qg016dt,qg070ms}',
       '{hr,labour}', '{hr,labour}', NULL, NULL, NULL),
      ('{qg014dt,qg310dt}',
       '{hr,labour}', '{hr,labour}', NULL, NULL, NULL),
      ('{qg013dt,qg015dt,qg017dt,qg911dt,qg911dt_back}',
       '{hr,labour}', '{hr,labour}', NULL, NULL, NULL),
      ('{qg920ms}',
       '{everyone}', NULL, NULL, NULL, NULL),
      -- Photos: an employee's by the personnel master (QAI010: HR any employee's, every other user
      -- of it his own on his own page, insa_row_writes) and the orders' removal of a cancelled hire,
      -- read by the screens that show them (the master and the personnel cards, and a holder's own
      -- page of the master, insa_own_screens); a labourer's by his keepers, whose screens alone show
      -- it.
      ('{qa010dt}',
       '{hr}', '{hr}', 'own', NULL, '{QAI010}'),
      ('{qg011dt}',
       '{hr,labour}', '{hr,labour}', NULL, NULL, NULL),
      -- The number counters: every user adds one and moves it on by one (insa_counter_guard).
      ('{zx950ms}',
       '{everyone}', '{hr}', 'counts', NULL, NULL),
      -- The resort-member rows of the staff: the personnel master, the labourer records and the
      -- contractors' screen (QII090) write them, each its own kind of member (insa_row_writes); the
      -- staff-discount search and the affiliates' staff list read them (each reader his screens'
      -- kind of member, insa_apply_grants).
      ('{ba040ms}',
       '{hr,labour}', '{hr,labour}', NULL, '{JGS020,QIS200}', '{QII090}'),
      ('{bb010ms}',
       '{hr}', NULL, NULL, NULL, NULL),
      ('{qa010ms}',
       '{hr,personnel}', '{hr}', 'columns, writes', NULL, NULL),
      ('{qa020ms}',
       '{hr,pay}', '{hr}', 'own', NULL, NULL),
      -- An employee's former employers, guarantees, education and training, detailed health checks,
      -- short health-check records and health-check basics: HR's, and of the employees it loads for
      -- its user the personnel master's pages (the first four, insa_master_loads); his own rows a
      -- user reads only by a screen that shows them to him (insa_own_screens).
      ('{qa040ms,qa080ms,qa090ms,qa180dt}',
       '{hr}', '{hr}', 'own', '{QAI010}', NULL),
      ('{qa100ms,qa180ms}',
       '{hr}', '{hr}', 'own', NULL, NULL),
      ('{qa130ms}',
       '{hr}', '{hr}', 'own, writes', NULL, NULL),
      -- The appraisal: the scores are HR's and the scoring screen's (whose evaluators work on the
      -- people of their work code, insa_row_writes), the evaluators of a period HR's to read, no
      -- screen's to write; everyone reads his own.
      ('{qa200dt}',
       '{hr}', NULL, 'own', NULL, '{QAI205}'),
      ('{qa205dt}',
       '{hr}', NULL, 'own', NULL, NULL),
      ('{qa210ms,qa220ms}',
       '{hr}', '{hr}', NULL, NULL, NULL),
      -- The leave balances: made and removed by the balance screen's generation and the pay run
      -- (QDI140, QDI210), changed by the balance screen and the welfare screens that take and give
      -- back accumulated rest (insa_row_writes: their columns), read by the groups and, of the
      -- people their posts cover (insa_read_reach), by the plan (QBI020: the annual leave left of the
      -- employee planned) and the team's month approval (QBI090: the rest days of its people). The
      -- leave lookup (QBS290) shows a user without the HR right his own; the monthly rest totals
      -- (QBS160) read the month's rest days through insa_rest_balances. The congratulatory payment
      -- rules and payments by their screens (QCI010, QCI020), both reserved to HR.
      ('{qb100ms}',
       '{hr,pay,facilities}', NULL, 'own', '{QBI020,QBI090}',
       '{QBI100,QII080,QII150,QDI140,QDI210}'),
      ('{qc030ms}',
       '{everyone}', NULL, NULL, NULL, '{QCI010}'),
      -- The facility tickets per applicant class: their settings screen (QII350).
      ('{qi300ms}',
       '{everyone}', NULL, NULL, NULL, '{QII350}'),
      ('{qc040ms}',
       '{pay,facilities}', NULL, 'own', NULL, '{QCI020}'),
      -- The congratulatory fund: its screen (QCI030) and the pay run, which pays out of it.
      ('{qc050ms}',
       '{everyone}', NULL, NULL, NULL, '{QCI030,QDI140,QDI210}'),
      -- The salary table by class and step: with an employee's class and step it gives his basic
      -- pay. Kept by the pay group and read whole by HR's individual actions and comparisons;
      -- every other screen reads the basic pay of the employees its user may see through
      -- insa_basic_pay.
      ('{qd010ms}',
       '{hr,pay}', '{pay}', NULL, NULL, NULL),
      ('{qd020ms,qd030ms,qd090ms,qd100ms,qd120ms,qh010ms,qh011ms,qh012ms}',
       '{everyone}', '{pay}', NULL, NULL, NULL),
      -- The clubs an employee belongs to, whose dues the pay run deducts: the pay base (QDI090). The
      -- clubs' register (QII100), which removes no club that has members, asks insa_club_has_members.
      ('{qd060ms}',
       '{pay}', '{pay}', NULL, NULL, NULL),
      -- The pay base, its fixed items and the pay results, each employee's own beside the pay group:
      -- the personal pay view (QDI350) shows him his results after his pay password; his fixed
      -- allowances, step and premiums only the screens of his rights that show them
      -- (insa_own_screens: the points lookup QIS154 prices his rest days by his fixed allowances).
      ('{qd040ms,qd041dt,qd042dt,qd050ms,qd110ms,qd111dt,qd112dt,qd130ms,qd140ms,qd150ms,qd160ms,qd310ms,
         qd311dt,qd312dt}',
       '{pay}', '{pay}', 'own', NULL, NULL),
      -- The pay exceptions (QDI080) and the credit-union contracts and payments (QDI050, QDI060,
      -- QDS070): the pay run and the pay menu's screens alone read them, no screen shows an employee
      -- his own.
      ('{qd070ms,qd080dt,qd080ms}',
       '{pay}', '{pay}', NULL, NULL, NULL),
      ('{qd180ms}',
       '{pay}', '{pay}', 'own, saves', NULL, NULL),
      -- The retirement settlements by the retirement screens, their list and filing (QEI010, QEI040,
      -- QEI030, QEI080: HR's screens); the settlement group reads them.
      ('{qe010ms}',
       '{pay,settlement}', NULL, 'own', NULL, '{QEI010,QEI030,QEI040,QEI080}'),
      ('{qe020ms,qe021ms,qe022dt,qe023dt,qe023ms,qe024ms,qe027ms}',
       '{pay,settlement}', '{pay,settlement}', 'own, writes', NULL, NULL),
      -- The monthly pay of the year-end settlement, taken from payroll and corrected by HR staff
      -- (QEI120): an employee's months are made by insa_year_end_pay_months, and he removes them
      -- with his year (insa_year_end_months_guard).
      ('{qe021dt}',
       '{pay,settlement}', '{pay,settlement}', 'own, removes', NULL, NULL),
      ('{qe024dt}',
       '{everyone}', '{settlement}', NULL, NULL, NULL),
      ('{qe050ms}',
       '{everyone}', NULL, NULL, NULL, '{QEI170}'),
      ('{qe030ms}',
       '{pay,settlement}', '{pay,settlement}', NULL, NULL, NULL),
      ('{qg010ms}',
       '{hr,labour}', '{hr,labour}', 'columns', NULL, NULL),
      -- The lift cards with their holders and pass windows: only the labour screens read them (the
      -- cards' registration and assignment, the labourer records); the attendance screens place a
      -- labourer by his master row.
      ('{qg310ms}',
       '{hr,labour}', '{hr,labour}', NULL, NULL, NULL),
      ('{qg012dt,qg910ms,qg910ms_back}',
       '{hr,labour}', '{hr,labour}', NULL, NULL, NULL),
      -- The labourers of earlier years, which the labourer records list (past data) and write none of.
      ('{qg010ms_2019}',
       '{hr,labour}', NULL, NULL, NULL, NULL),
      ('{qg060ms}',
       '{hr,labour,pay}', '{labour,pay}', 'columns', NULL, NULL),
      ('{qg120dt,qg120ms,qg120tm,qg121dt,qg122dt,qg123dt,qg125dt,qg180ms,qg190ms,qg210ms}',
       '{hr,labour,pay}', '{labour,pay}', NULL, NULL, NULL),
      -- The part-timers, their periods, work days and settlements: the part-time programs' group
      -- beside the labour and pay groups (the labourer records and the daily-income filing read
      -- and remove a part-timer's settlements too).
      ('{qk010ms,qk020ms,qk021dt}',
       '{hr,labour,parttime,pay}', '{labour,parttime,pay}', 'columns', NULL, NULL),
      ('{qk030ms}',
       '{hr,labour,parttime,pay}', '{labour,parttime,pay}', NULL, NULL, NULL),
      -- The labour cost by month and the labourers' non-taxable amounts, which the cost statements and
      -- the daily-income filing read: no screen writes them.
      ('{qg130ms,qg200ms}',
       '{hr,labour,pay}', NULL, NULL, NULL, NULL),
      -- The labourers' salon deductions by the labourer deductions (QGI129) and the salon transfer
      -- (QII180); the withholding and insurance tables by their screen (QHI020), read by everyone.
      ('{qg124dt}',
       '{hr,labour,pay,facilities}', NULL, NULL, NULL, '{QGI129,QII180}'),
      ('{qh020ms,qh021ms,qh022ms,qh023ms,qh024ms,qh025ms,qh026ms,qh027ms}',
       '{everyone}', NULL, NULL, NULL, '{QHI020}'),
      -- The contractor staff: kept on QII090, picked from by the welfare screens and the tickets.
      ('{qi120ms}',
       '{hr}', NULL, NULL, '{QII020,QII140,QII170,QIS060,QII370,QIH153}', '{QII090}'),
      -- The welfare and facilities screens' tables: each written by HR and by the screens that keep it
      -- (the dorm rooms, stays, fixtures and costs, the contractors and their staff's photos, the
      -- passes, the clubs and their dues, the meal tickets, the coupon base of the coupon screen, the
      -- office door slots, the facility families and ticket applications, the canteen cards). The
      -- door log is the door system's (granted by the installation): no user writes it.
      -- Of them the registers of people (who lives in which room, with his fee, phone and car; the
      -- contractors and their headcounts; the passes, meal tickets, ticket applications and canteen
      -- cards) are read only where a screen shows them: by HR and by the screens that keep or list
      -- them. The dorm rooms by the fixtures' issue (QII040) and the dorm status (QIS060); the stays
      -- by those, by the rooms' register (QII010), which removes no room that a stay names, by the pay
      -- run and the pay base (the pay group), and the labourers' own by the labourer lists (the labour
      -- group, insa_apply_grants), which show a labourer's latest room; the contractors by the
      -- headcounts' screen (QII075), their
      -- headcounts by the contractors' register (QII070), which removes no contractor that has
      -- them; the passes by their list (QIS090); the contractor staff's photos by their register
      -- (QII090) alone.
      ('{qi010ms}',
       '{hr}', NULL, NULL, '{QII040,QIS060}', '{QII010,QII020}'),
      ('{qi020ms}',
       '{hr,pay}', NULL, NULL, '{QII010,QII040,QIS060}', '{QII020}'),
      ('{qi030ms}',
       '{everyone}', NULL, NULL, NULL, '{QII030}'),
      ('{qi040ms}',
       '{everyone}', NULL, NULL, NULL, '{QII040}'),
      ('{qi050ms}',
       '{everyone}', NULL, NULL, NULL, '{QII050}'),
      ('{qi080ms}',
       '{hr}', NULL, NULL, '{QII075}', '{QII070}'),
      ('{qi090ms}',
       '{hr}', NULL, NULL, '{QII070}', '{QII075,QII095}'),
      ('{qi100ms}',
       '{hr}', NULL, NULL, '{QIS090}', '{QII080}'),
      ('{qi110ms}',
       '{everyone}', NULL, NULL, NULL, '{QII100}'),
      ('{qi120dt}',
       NULL, NULL, NULL, NULL, '{QII090}'),
      ('{qi130dt,qi130ms}',
       '{hr}', NULL, NULL, NULL, '{QII130}'),
      ('{qi151ms}',
       '{everyone}', NULL, NULL, NULL, '{QII152}'),
      ('{qi210ms}',
       '{everyone}', NULL, NULL, NULL, '{QII210}'),
      ('{qi220ms}',
       '{hr}', NULL, NULL, '{QII220}', NULL),
      -- The families the facility tickets are applied for: their register (QII340) and the ticket
      -- screen (QII320) list the family of the person they look up, anyone's for HR and the user's
      -- own for everyone else (insa_apply_grants narrows what the register's writers read); the
      -- ticket screen likewise the applications, whose numbering of the day it learns from the
      -- server (insa_counter_seed).
      ('{qi310ms}',
       '{hr}', NULL, 'own', NULL, '{QII340}'),
      ('{qi320ms}',
       '{hr}', NULL, NULL, NULL, '{QII320}'),
      ('{qf010ms}',
       '{hr}', NULL, NULL, NULL, '{QII140}'),
      ('{qi150ms,qi152ms}',
       '{hr}', NULL, 'own', '{QBI100,QIS153,QIS154,QIS155,QIS156}', '{QII150,QII152,QIH150}'),
      ('{qi160ms}',
       '{hr}', NULL, 'own', '{QII080,QIS090,QII340,QIS220}', '{QII160}'),
      ('{qi170ms}',
       '{hr,facilities}', NULL, 'own', NULL, '{QII170,QIS190,QII180}'),
      ('{qi180ms}',
       '{hr}', NULL, 'own', NULL, '{QII230}'),
      -- The menus, programs and rights: no screen writes them (the installation and the
      -- migrations do). Signing in builds the menu by them, so that every login reads them, also
      -- one without any program (a labourer's).
      ('{za040ms,za050ms,za130ms,za140ms,za150ms}',
       '{signin}', NULL, NULL, NULL, NULL),
      -- The program's users: the user administration (HR) and the labourer records, which make and
      -- remove their labourers' logins; every user updates only the columns insa_apply_grants names,
      -- and insa_user_row_guard decides the rows. A login without any program reads his own row,
      -- by which signing in finds him in use.
      ('{za010ms}',
       '{everyone}', '{hr,labour}', 'own', NULL, NULL),
      -- The SMS message templates: every sender (a user whose rights hold an SMS screen that saves
      -- them, insa_row_writes) keeps his own (U_EMP_NO, the writer), an HR sender removes any.
      ('{qm010ms}',
       '{everyone}', '{hr}', 'own, writes', NULL, NULL),
      ('{zx960ms,zx961ms,zz_first_password,zz_note_xacts,zz_pd_key,zz_run_locks}',
       NULL, NULL, NULL, NULL, NULL),
      -- The trace of resident numbers written outside HR: written by the server alone.
      ('{zx962ms}',
       '{hr}', NULL, NULL, NULL, NULL),
      -- The programs reserved to the HR department and those opened by another flag of the user's
      -- post: the program's own lists, read by every screen's gate and written by its migrations alone.
      ('{za160ms,za161ms,zz_db_roles,zz_schema_version}',
       '{signin}', NULL, NULL, NULL, NULL)
    ) AS r(tables, readers, writers, others, read_with, write_with)
   CROSS JOIN LATERAL unnest(r.tables::text[]) t
$$;

-- The programs by which the groups that keep a table (insa_table_rules' writers) write it: a
-- member of such a group holds the table's INSERT, UPDATE and DELETE only while his rights hold one
-- of them (its writer role, insa_sync_writer_roles), since a group decides what its members read
-- and reach, and the programs which tables they write: the right over all departments (every
-- group) widens whose rows a user reaches, not which tables. The programs are those whose screens,
-- or the stored code they run, write the table; a table not listed here is written by its groups
-- as its guards allow (the departments' rows, whose guards know their keepers, and the counters).
-- A table that no screen writes has no group that writes it.
CREATE OR REPLACE FUNCTION insa_table_writers() RETURNS TABLE (table_name text, programs text[])
LANGUAGE sql IMMUTABLE SET search_path FROM CURRENT AS $$
  SELECT t, r.programs::text[]
    FROM (VALUES
      ('{ba040ms}',
       '{QAI010,QGI010,QGS040,QII090}'),
      ('{bb020ms}',
       '{QGI301,QGI310}'),
      ('{bb050ms}',
       '{QII320,QII370,QIS220}'),
      ('{kg220ms}',
       '{QGI360}'),
      ('{qa010ms}',
       '{QAI010,QAI150,QAI250,QDI090,QDI110,QDS320,QII260,QJI060}'),
      -- An employee's photo and lists: the personnel master's pages, and the orders' removal of a
      -- cancelled hire (QAI150, through its confirmation), beside each list's own screen.
      ('{qa010dt,qa030ms,qa040ms,qa050ms,qa070ms,qa110ms,qa120ms}',
       '{QAI010,QAI150}'),
      ('{qa020ms}',
       '{QAI010,QAI150}'),
      ('{qa060ms}',
       '{QAI010,QAI090,QAI150}'),
      ('{qa080ms}',
       '{QAI010,QAI080,QAI150}'),
      ('{qa090ms}',
       '{QAI010,QAI100,QAI150}'),
      ('{qa100ms}',
       '{QAI010,QAI070,QAI150}'),
      ('{qa130ms}',
       '{QAI110,QAI120,QAI260}'),
      ('{qa180dt}',
       '{QAI230}'),
      ('{qa180ms}',
       '{QAI220}'),
      ('{qa210ms}',
       '{QAI170}'),
      ('{qa220ms}',
       '{QAI210}'),
      ('{qb023ms}',
       '{QBI270}'),
      ('{qb030ms}',
       '{QBI160}'),
      ('{qb130ms}',
       '{QBI130}'),
      ('{qd010ms}',
       '{QDI010}'),
      ('{qd020ms}',
       '{QDI020}'),
      ('{qd030ms}',
       '{QDI030}'),
      -- The pay base: its screen (QDI090), the insurance grades (QDI120), the year-end's dependants
      -- (QEI150) and a new employee's row (QAI010); the filings read it.
      ('{qd040ms}',
       '{QAI010,QDI090,QDI120,QEI150}'),
      -- The fixed allowances and deductions: the pay base's tabs (QDI090) and the extra income
      -- (QDI260: its rows and worksheet imports); the salon transfer (QII180) its deductions.
      ('{qd041dt}',
       '{QDI090,QDI260}'),
      ('{qd042dt}',
       '{QDI090,QDI260,QII180}'),
      ('{qd050ms}',
       '{QDI090,QDI110,QDS320}'),
      ('{qd060ms}',
       '{QDI090}'),
      ('{qd070ms}',
       '{QDI080}'),
      ('{qd080dt}',
       '{QDI060,QDI140,QDI210}'),
      ('{qd080ms}',
       '{QDI050,QDI060,QDS070}'),
      ('{qd090ms}',
       '{QDI040}'),
      ('{qd100ms}',
       '{QDI140,QDI200,QDI210}'),
      ('{qd110ms}',
       '{QDI140,QDI210,QDI220}'),
      ('{qd130ms,qd140ms,qd160ms}',
       '{QDI230}'),
      ('{qd111dt,qd112dt,qd150ms}',
       '{QDI140,QDI210}'),
      ('{qd120ms}',
       '{QDI140,QDI210}'),
      ('{qd180ms}',
       '{QDI360}'),
      ('{qd310ms,qd311dt,qd312dt}',
       '{QDI200}'),
      ('{qe020ms}',
       '{QEI080,QEI110,QEI113,QEI114,QEI130,QEI150,QEI160,QEI180,QGI230}'),
      ('{qe021dt}',
       '{QEI110,QEI113,QEI120,QEI180}'),
      ('{qe021ms}',
       '{QEI110,QEI111,QEI113}'),
      ('{qe022dt,qe023dt,qe023ms}',
       '{QEI110,QEI113,QEI180}'),
      ('{qe024dt}',
       '{QEI114}'),
      ('{qe024ms}',
       '{QEI114,QEI130}'),
      ('{qe027ms}',
       '{QEI110,QEI113,QEI117}'),
      ('{qe030ms}',
       '{QEI080,QEI150,QEI160,QGI230}'),
      ('{qg010ms}',
       '{QGI010,QGI020,QGI030,QGI035,QGI060,QGS040}'),
      -- A labourer's photo, careers, licences, family, schooling and languages: the labourer records
      -- and the applicants' confirmation, which makes them from an application.
      ('{qg011dt,qg012dt,qg013dt,qg015dt,qg016dt,qg017dt}',
       '{QGI010,QGI030,QGI035}'),
      -- A labourer's equipment: the records, the equipment screen and the applicants' confirmation.
      ('{qg014dt}',
       '{QGI010,QGI020,QGI030}'),
      ('{qg060ms}',
       '{QGI060}'),
      ('{qg070ms}',
       '{QGI080}'),
      ('{qg120dt}',
       '{QGI125,QGI340}'),
      ('{qg120ms}',
       '{QGI010,QGI030,QGI035,QGI120,QGS130,QGS260}'),
      ('{qg120tm}',
       '{QGI340}'),
      ('{qg121dt}',
       '{QGI126}'),
      ('{qg122dt}',
       '{QGI210}'),
      ('{qg123dt}',
       '{QGI127}'),
      ('{qg125dt}',
       '{QGI330}'),
      ('{qg180ms,qg190ms,qg210ms}',
       '{QGI240}'),
      -- The attendance cards: the registration and the assignment, which alone keeps their holders'
      -- history, and the records, which switch a leaving labourer's cards off.
      ('{qg310ms}',
       '{QGI010,QGI301,QGI310}'),
      ('{qg310dt}',
       '{QGI310}'),
      -- The web applications and their photos: the applicants' screen (QGI035 keeps the archive's).
      ('{qg910ms,qg911dt}',
       '{QGI030}'),
      ('{qg910ms_back,qg911dt_back}',
       '{QGI035}'),
      ('{qh010ms}',
       '{QHI010}'),
      ('{qh011ms,qh012ms}',
       '{QDI120,QDS180,QDS185,QDS240,QGI010,QGI030,QGI035,QGI060,QGI120,QGI125,QGS130,QGS260,QKI030,QKS040,QKS050,
         QKS060,QKS070,QKS080}'),
      ('{qk010ms}',
       '{QKI010}'),
      -- The part-timers' periods (QKI020, their hours the settlement QKI030) and work days (QKI021).
      ('{qk020ms}',
       '{QKI020,QKI030}'),
      ('{qk021dt}',
       '{QKI021}'),
      ('{qk030ms}',
       '{QGI010,QGI030,QGI035,QKI030,QKS040,QKS050,QKS060,QKS070,QKS080}'),
      ('{qm010ms}',
       '{QMS010,QMS020}'),
      ('{za010ms}',
       '{QAI010,QGI010,QGI030,QGS040}')
    ) AS r(tables, programs)
   CROSS JOIN LATERAL unnest(r.tables::text[]) t
$$;

-- The tables of which a user outside their groups reads his own rows only while his rights hold a
-- screen that shows them to him (`programs`), or one that shows them with his pay results once his
-- pay password was given in the session (`unlocked`).
-- Of the personnel record: his own page of the personnel master (QAI010) shows his photo, former
-- employers, licences, languages, awards and penalties, guarantees, education and training,
-- detailed health checks and trips abroad; the languages screen (QAI090), the guarantees (QAI080),
-- the education and training (QAI100) and the detailed health checks (QAI230) list his own among
-- his departments'; the short health-check records (QAI070) and the health-check basics (QAI220)
-- only their own screens.
-- Of the pay tables: the fixed allowances by the monthly
-- attendance (QBS090), the leave balances (QBI100), the personal changes (QAS210), the staff list
-- and registers (QAS130, QAS190), the retirement estimates (QES060, QEI030), the wage-peak list
-- (QES090) and the points lookup (QIS154); the salary step by the monthly attendance, the personal
-- changes and the wage-peak list, and on his pay statement (QDI350, QDS170); the insurance premiums
-- by the insurance statistics (QDS130); the retirement settlements by the retirement screens
-- (QEI010, QEI030, QEI040, QEI080), the settlement lists (QES020, QES050) and the joiners' register
-- (QAS190). No screen shows anyone outside the pay group his own fixed
-- deductions (the salon transfer reads its own rows by its rule, A8-roles.sql).
CREATE OR REPLACE FUNCTION insa_own_screens()
RETURNS TABLE (table_name text, programs text[], unlocked text[])
LANGUAGE sql IMMUTABLE SET search_path FROM CURRENT AS $$
  VALUES ('qd041dt', '{QAS130,QAS190,QAS210,QBI100,QBS090,QEI030,QES060,QES090,QIS154}'::text[], NULL::text[]),
         ('qd042dt', '{}', NULL),
         ('qd050ms', '{QAS210,QBS090,QES090}', '{QDI350,QDS170}'),
         ('qd130ms', '{QDS130}', NULL),
         ('qd140ms', '{QDS130}', NULL),
         ('qd160ms', '{QDS130}', NULL),
         ('qe010ms', '{QAS190,QEI010,QEI030,QEI040,QEI080,QES020,QES050}', NULL),
         ('qa010dt', '{QAI010}', NULL),
         ('qa040ms', '{QAI010}', NULL),
         ('qa050ms', '{QAI010}', NULL),
         ('qa060ms', '{QAI010,QAI090}', NULL),
         ('qa070ms', '{QAI010}', NULL),
         ('qa080ms', '{QAI010,QAI080}', NULL),
         ('qa090ms', '{QAI010,QAI100}', NULL),
         ('qa100ms', '{QAI070}', NULL),
         ('qa110ms', '{QAI010}', NULL),
         ('qa180dt', '{QAI010,QAI230}', NULL),
         ('qa180ms', '{QAI220}', NULL)
$$;

-- The condition of a user's own rows of a table ('own' of insa_table_rules): those of his employee
-- number (EMP_NO); of a table without one (the message templates) those he wrote (U_EMP_NO); of the
-- member photos (BX010MS) the one of his member number, his number followed by '00', under which
-- his personnel page stores his photo for the member system. Of his pay results (the results, their
-- allowance and deduction lines, their tax-free amounts and the confirmed ledger's copies) only once
-- his pay password was given in the session (insa_session_pay_unlocked), as the personal pay view
-- (QDI350) shows them; of the other pay tables only by the screens that show them (insa_own_screens).
CREATE OR REPLACE FUNCTION insa_own_rows(t regclass) RETURNS text
LANGUAGE sql STABLE SET search_path FROM CURRENT AS $$
  SELECT CASE WHEN c.relname = 'bx010ms' THEN 'MEMBER_NO = (SELECT insa_session_emp_no()) || ''00'''
              WHEN c.relname IN ('qd110ms', 'qd111dt', 'qd112dt', 'qd150ms', 'qd310ms', 'qd311dt', 'qd312dt')
                THEN 'EMP_NO = (SELECT insa_session_emp_no()) AND (SELECT insa_session_pay_unlocked())'
              WHEN o.table_name IS NOT NULL
                THEN format('EMP_NO = (SELECT insa_session_emp_no()) AND ((SELECT insa_session_holds(%L))%s)',
                            o.programs, COALESCE(format(' OR (SELECT insa_session_holds(%L))'
                                                        ' AND (SELECT insa_session_pay_unlocked())', o.unlocked), ''))
              WHEN EXISTS (SELECT 1 FROM pg_attribute a WHERE a.attrelid = c.oid AND a.attname = 'emp_no'
                              AND NOT a.attisdropped) THEN 'EMP_NO = (SELECT insa_session_emp_no())'
              ELSE 'U_EMP_NO = (SELECT insa_session_emp_no())' END
    FROM pg_class c LEFT JOIN insa_own_screens() o ON o.table_name = c.relname WHERE c.oid = t
$$;

-- Whether the signed-in user's program rights hold one of the programs (a user's role; false for
-- every other role, which the grants do not bind).
CREATE OR REPLACE FUNCTION insa_session_holds(programs text[]) RETURNS boolean
LANGUAGE plpgsql STABLE SET search_path FROM CURRENT AS $$
DECLARE
  me text := insa_session_emp_no();
BEGIN
  RETURN me IS NOT NULL AND insa_rights_programs(me) && programs;
END
$$;

-- The kinds of resort-member row the signed-in user reads in the member table (BA040MS) or the
-- member photos (BX010MS), each by the screens that show it, as a list of (table, programs, group,
-- kind): HR and every role that is no user's 'every' row; the staff-discount search (JGS020) every
-- member row, of the number kind it is asked; the affiliates' staff list (QIS200) the affiliates'
-- staff ('affiliate': member numbers '10…' not ending in the company code '00'); the labour group
-- the labourers' rows that its records save, the applicants' confirmation (QGI030, QGI035) their
-- photos, the contractor register (QII090) its contractor workers' rows and photos ('labourer',
-- 'contractor': insa_member_kind); every user his own photo ('own': his number followed by '00'),
-- which his personnel page replaces. The row rules of both tables (insa_apply_grants) read it once
-- per statement.
CREATE OR REPLACE FUNCTION insa_member_reads(tab text) RETURNS text[]
LANGUAGE plpgsql STABLE SET search_path FROM CURRENT AS $$
DECLARE
  me text := insa_session_emp_no();
  rights text[];
BEGIN
  IF me IS NULL OR pg_has_role(session_user, insa_group_role('hr'), 'MEMBER') THEN
    RETURN '{every}';
  END IF;
  rights := insa_rights_programs(me);
  RETURN ARRAY(
    SELECT DISTINCT r.kind
      FROM (VALUES ('ba040ms', '{JGS020}'::text[], NULL::text, 'every'),
                   ('ba040ms', '{QIS200}', NULL, 'affiliate'),
                   ('ba040ms', NULL, 'labour', 'labourer'),
                   ('ba040ms', '{QII090}', NULL, 'contractor'),
                   ('bx010ms', NULL, NULL, 'own'),
                   ('bx010ms', '{QGI030,QGI035}', NULL, 'labourer'),
                   ('bx010ms', '{QII090}', NULL, 'contractor')) AS r(table_name, programs, grp, kind)
     WHERE r.table_name = tab AND (r.programs IS NULL OR rights && r.programs)
       AND (r.grp IS NULL OR pg_has_role(session_user, insa_group_role(r.grp), 'MEMBER')));
END
$$;

-- The tables that a user of the rights keeps whole, of the HR group or not: for a member of the HR
-- group those that a program of his rights writes (insa_table_writers, insa_rights_writers), since
-- the right over all departments widens whose rows he reaches, not which tables he writes; none
-- for anyone else.
CREATE OR REPLACE FUNCTION insa_rights_keep(rights text[], hr boolean) RETURNS text[]
LANGUAGE plpgsql STABLE SET search_path FROM CURRENT AS $$
BEGIN
  IF NOT hr THEN
    RETURN '{}';
  END IF;
  RETURN ARRAY(SELECT DISTINCT x.table_name
                 FROM (SELECT w.table_name, w.programs FROM insa_table_writers() w
                       UNION ALL
                       SELECT w.table_name, w.programs FROM insa_rights_writers() w) x
                WHERE x.programs && rights);
END
$$;

-- Whether the signed-in user keeps a table whole: a role that is no user's, or a member of the
-- HR group by his rights (insa_rights_keep), read once per statement (insa_session_state; the
-- guards ask for every row).
CREATE OR REPLACE FUNCTION insa_session_keeps(t text) RETURNS boolean
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  me text := insa_session_emp_no();
  keeps text[];
BEGIN
  IF me IS NULL THEN
    RETURN true;
  END IF;
  SELECT u.keeps INTO keeps FROM insa_session_state(me, true) u;
  RETURN lower(t) = ANY (keeps);
END
$$;

-- The tables that users write by their program rights beside the groups that keep them, with
-- those programs: a table's Written with (insa_table_rules), and of the tables whose rows users
-- write within their departments or of their own (insa_dept_rows_guard) the programs of its
-- writers (insa_row_writes), but of a table its groups keep (insa_table_writers), whose writers are
-- those of its groups' members whose rights write it. A user whose rights hold one is in the
-- table's writer role (insa_writer_role), which adds and changes every column of it (its removers
-- beside, insa_remover_role); no other user holds more of the table than the columns the rule of
-- its others gives (insa_apply_grants).
-- (PL/pgSQL, since insa_row_writes is made after this file.)
CREATE OR REPLACE FUNCTION insa_rights_writers() RETURNS TABLE (table_name text, programs text[])
LANGUAGE plpgsql STABLE SET search_path FROM CURRENT AS $$
BEGIN
  RETURN QUERY
    SELECT r.table_name, r.write_with FROM insa_table_rules() r WHERE r.write_with IS NOT NULL
    UNION ALL
    SELECT w.table_name, w.programs FROM insa_row_writes() w
     WHERE NOT EXISTS (SELECT 1 FROM insa_table_writers() k WHERE k.table_name = w.table_name);
END
$$;

-- Whether the signed-in user's screens write a table: a role that is no user's, or a user in the
-- table's writer role, whose members are those whose rights hold a program by which it is written
-- (insa_sync_writer_roles: of insa_rights_writers, or of insa_table_writers in a group that keeps
-- it); of a table without one, a user whose role may write it. (The columns a role may write do
-- not tell it where there is one: the rule of a table's others gives every user columns of tables
-- that no screen of his writes.) A look-up of the roles alone: the guards ask it for every row.
CREATE OR REPLACE FUNCTION insa_session_writes(t text) RETURNS boolean
LANGUAGE plpgsql STABLE SET search_path FROM CURRENT AS $$
DECLARE
  w text := insa_writer_role(t);
BEGIN
  IF insa_session_emp_no() IS NULL THEN
    RETURN true;
  END IF;
  IF EXISTS (SELECT 1 FROM pg_roles WHERE rolname = w) THEN
    RETURN pg_has_role(session_user, w, 'MEMBER');
  END IF;
  RETURN has_any_column_privilege(session_user, t, 'INSERT, UPDATE') OR has_table_privilege(session_user, t, 'DELETE');
END
$$;

-- The role of a table's writers by their program rights (insa_rights_writers).
CREATE OR REPLACE FUNCTION insa_writer_role(t text) RETURNS text
LANGUAGE sql STABLE SET search_path FROM CURRENT AS $$ SELECT insa_role_prefix() || 'w_' || lower(t) $$;

-- The tables of Read with programs (insa_table_rules) most of which only pick a person from them:
-- a user whose rights hold one of those programs reads the picking columns of their rows (the
-- number and name, the departments and the period by which the lists choose), and only a user whose
-- rights hold one of the programs whose screens show the particulars (the resident number, the
-- contacts, the address) reads every column, through the table's reader role (insa_reader_role,
-- insa_sync_writer_roles); the groups that keep the table and its writers read every column too.
-- The contractor staff: the dorm and canteen screens show their particulars; the salon, the dorm
-- status, the tickets and the ticket picker only pick them.
CREATE OR REPLACE FUNCTION insa_read_columns() RETURNS TABLE (table_name text, columns text[], whole text[])
LANGUAGE sql IMMUTABLE SET search_path FROM CURRENT AS $$
  VALUES ('qi120ms',
          '{mpcm_no,mpcm_code,mpcm_aff_dept_code,mpcm_acc_dept_code,mpcm_bgn_date,mpcm_end_date,mpcm_k_name}'::text[],
          '{QII020,QII140}'::text[])
$$;

-- The tables of Read with programs whose screens list only the people of the user's departments:
-- a user whose rights hold one of them reads the rows of the employees his posts cover (the
-- condition given here, over the row's columns) rather than every row.
-- The leave balances: the plan and the team's month approval list the people of his departments
-- in the month (insa_session_covers_month). The maternity leaves: the exceptions' list and the day
-- entry and its generation list them of the people of his departments over the leave
-- (insa_session_covers_period). The schooling: the personnel master shows it of the employees it
-- loads for him, his own and those of his managed departments (insa_master_reach, which the
-- personnel group reads whole). The lists of the master's other pages that only HR reads whole
-- (former employers, licences, awards and penalties, guarantees, education and training, detailed
-- health checks, trips abroad) likewise of the employees it loads (insa_master_loads). The language
-- scores: those and the languages screen's, which lists the people of his departments today
-- (insa_session_covers).
CREATE OR REPLACE FUNCTION insa_read_reach() RETURNS TABLE (table_name text, reach text)
LANGUAGE sql IMMUTABLE SET search_path FROM CURRENT AS $$
  VALUES ('qa030ms', 'insa_master_reach(emp_no)'),
         ('qa040ms', 'insa_master_loads(emp_no)'),
         ('qa050ms', 'insa_master_loads(emp_no)'),
         ('qa070ms', 'insa_master_loads(emp_no)'),
         ('qa080ms', 'insa_master_loads(emp_no)'),
         ('qa090ms', 'insa_master_loads(emp_no)'),
         ('qa110ms', 'insa_master_loads(emp_no)'),
         ('qa180dt', 'insa_master_loads(emp_no)'),
         ('qb100ms', 'insa_session_covers_month(emp_no, work_mont)'),
         ('qa060ms', '(insa_master_loads(emp_no) OR (SELECT insa_session_holds(''{QAI090}''))'
                     ' AND insa_session_covers(emp_no, NULL))'),
         ('qb130ms', 'insa_session_covers_period(emp_no, deli_s_date, deli_e_date)')
$$;

-- The day rows' attendance kinds that tell a person's health or absence: the staff's leave of
-- absence, work injury, menstrual leave and maternity (Q045 '11' 휴직, '12' 공상, '34' 생휴, '35'
-- 출산) in the daily attendance and the plans, a labourer's sick leave ('3' 병가(무급)) in his
-- daily attendance and his plans; each table with the columns of its person and day. Every user
-- reads the rows of every other kind; a row of these kinds only a user whose screens show it:
-- himself; the groups that read every row of them (HR; the pay group, whose runs reckon with them;
-- the labour group the labourers') and the holders of the screens that list every department's days (the
-- monthly closings, the daily status of the staff and labourers, the monthly rest totals, the
-- weekly, headcount and period reports), insa_session_reads_health_kinds; and the holders of the screens
-- that list the days of the people of the user's departments (the day entries, approvals, plans,
-- overtime screens and the status screens by department, those that write the rows among them),
-- the people his posts cover on the row's day (insa_session_covers) or whose days he approves
-- (insa_session_approves_person) or, where his department lists show every department
-- (insa_session_lists_all), everyone.
CREATE OR REPLACE FUNCTION insa_health_kinds()
RETURNS TABLE (table_name text, person text, day text, kinds text[], groups text[], every text[], dept text[])
LANGUAGE sql IMMUTABLE SET search_path FROM CURRENT AS $$
  SELECT u.t, r.person, u.d, r.kinds::text[], r.groups::text[], r.every::text[], r.dept::text[]
    FROM (VALUES
      ('{qb040ms}', 'emp_no', '{work_date}', '{11,12,34,35}', '{hr,pay}',
       '{QBI080,QBS140,QBS160,QBS170,QBS210,QBS230,QBS310}',
       '{QBI020,QBI021,QBI040,QBI050,QBI075,QBI090,QBI250,QBS090,QBS095,QBS110,QBS115,QBS150,QBS220,QBS290,QBS300}'),
      ('{qb020ms,qb021ms}', 'emp_no', '{plan_date,plan_date}', '{11,12,34,35}', '{hr,pay}',
       '{QBI080,QBS140,QBS160,QBS170,QBS210,QBS230,QBS310}',
       '{QBI020,QBI021,QBI040,QBI050,QBI060,QBI065,QBI075,QBI090,QBS090,QBS095,QBS150,QBS290,QBS300}'),
      ('{qg100ms,qg115ms}', 'lab_no', '{lab_date,plan_date}', '{3}', '{hr,labour,pay}',
       '{QBS140,QBS170,QBS310,QGI115,QGI116,QGS110}',
       '{QGI010,QGI100,QGI105,QGI118,QGI120,QGI270,QGI271,QGI272,QGI273,QGI275,QGI280,QGI290,QGI295,QGS120,QGS200,QGS295,QKI020}')
    ) AS r(tables, person, days, kinds, groups, every, dept)
   CROSS JOIN LATERAL unnest(r.tables::text[], r.days::text[]) u(t, d)
$$;

-- Whether the signed-in user reads every row of the health kinds of a table (insa_health_kinds):
-- a role that is no user's, a member of one of its groups or a holder of one of its screens that
-- list every department. Evaluated once per statement.
CREATE OR REPLACE FUNCTION insa_session_reads_health_kinds(groups text[], programs text[]) RETURNS boolean
LANGUAGE plpgsql STABLE SET search_path FROM CURRENT AS $$
BEGIN
  RETURN insa_session_emp_no() IS NULL
      OR EXISTS (SELECT 1 FROM unnest(groups) g WHERE pg_has_role(session_user, insa_group_role(g), 'MEMBER'))
      OR insa_session_holds(programs);
END
$$;

-- Whether the signed-in user approves an employee's or labourer's rows of a day at the team or the
-- division level (insa_session_approves: by his posts, or as the information values name him for
-- the day approvals), where he is placed as the rows are (insa_row_dept_path, insa_lab_dept_paths):
-- the approval screens list the days of the departments he approves, which a division head's
-- or a named approver's posts need not cover.
CREATE OR REPLACE FUNCTION insa_session_approves_person(person text, day text) RETURNS boolean
LANGUAGE plpgsql STABLE SET search_path FROM CURRENT AS $$
BEGIN
  RETURN EXISTS (SELECT 1 FROM (SELECT insa_row_dept_path(person, day) UNION SELECT insa_lab_dept_paths(person, day)) x(path)
                  WHERE x.path IS NOT NULL
                    AND (insa_session_approves('team', x.path) OR insa_session_approves('division', x.path)));
END
$$;

-- Whether the signed-in user's posts cover an employee's rows of a work month ('YYYYMM'): where the
-- employee stands today or at the end of the month's pay period (insa_session_covers,
-- insa_work_month_end), where the screens place him in the month they show.
CREATE OR REPLACE FUNCTION insa_session_covers_month(emp text, month text) RETURNS boolean
LANGUAGE plpgsql STABLE SET search_path FROM CURRENT AS $$
BEGIN
  RETURN insa_session_covers(emp, NULL) OR COALESCE(insa_session_covers(emp, insa_work_month_end(month)), false);
END
$$;

-- Whether the signed-in user's posts cover an employee over a period of days ('YYYY-MM-DD'): where
-- the employee stands today, on its first day or on its last (insa_session_covers), where the
-- screens that list the period place him.
CREATE OR REPLACE FUNCTION insa_session_covers_period(emp text, first_day text, last_day text) RETURNS boolean
LANGUAGE plpgsql STABLE SET search_path FROM CURRENT AS $$
BEGIN
  RETURN insa_session_covers(emp, NULL) OR COALESCE(insa_session_covers(emp, first_day), false)
      OR COALESCE(insa_session_covers(emp, last_day), false);
END
$$;

-- The rest days of every employee's balance of a work month ('YYYYMM'), and nothing else of it:
-- the monthly rest totals (QBS160), which every holder opens on every team, add them up by team
-- (procs::attendance::restBalancesSql; on SQLite, which has no roles, the statement reads the
-- table itself). A user's role learns them while his rights hold that screen; the groups that
-- read the balances and the roles that are no user's always; anyone else nothing. The annual,
-- monthly and menstrual leave stay with the balances' readers.
CREATE OR REPLACE FUNCTION insa_rest_balances(month text)
RETURNS TABLE (emp_no varchar, r_accu_holi numeric, week_holi numeric, sat_holi numeric, pay_holi numeric,
               n_rest_holi numeric)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path FROM CURRENT AS $$
BEGIN
  IF insa_session_emp_no() IS NOT NULL AND NOT insa_session_holds('{QBS160}')
     AND NOT pg_has_role(session_user, insa_group_role('hr'), 'MEMBER')
     AND NOT pg_has_role(session_user, insa_group_role('pay'), 'MEMBER')
     AND NOT pg_has_role(session_user, insa_group_role('facilities'), 'MEMBER') THEN
    RETURN;
  END IF;
  RETURN QUERY
    SELECT B.EMP_NO, B.R_ACCU_HOLI, B.WEEK_HOLI, B.SAT_HOLI, B.PAY_HOLI, B.N_REST_HOLI
      FROM QB100MS B WHERE B.WORK_MONT = month;
END
$$;

-- An employee's clock-in and clock-out rows of the days from first_day to last_day ('YYYY-MM-DD')
-- with their photos, which no user's role reads from the table (insa_closed_column): to HR and the
-- roles that are no user's every employee's; the photos to a user whose rights hold the clock-photo
-- report (QBS300) and whose posts cover the employee today (insa_session_covers: his own rows too),
-- as the report's screen lists the people of his departments; only whether each row has one to a
-- user whose posts cover the employee on the last day while his rights hold the day entry or the
-- day approvals, whose clock record of an employee on a day shows that (QBI040, QBI050); to anyone
-- else nothing. Of an employee (QA010MS) alone: the report names employees, and the
-- labourers' clock-in rows the table also holds are shown by no screen. (The clock times are
-- everyone's in the table itself.)
CREATE OR REPLACE FUNCTION insa_clock_photos(emp text, first_day text, last_day text)
RETURNS TABLE (work_date varchar, gubun varchar, work_time varchar, photo_kept boolean, work_photo bytea)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path FROM CURRENT AS $$
DECLARE
  photos boolean := insa_session_emp_no() IS NULL OR pg_has_role(session_user, insa_group_role('hr'), 'MEMBER');
  kept boolean := photos;
BEGIN
  IF NOT EXISTS (SELECT 1 FROM QA010MS A WHERE A.EMP_NO = emp) THEN
    RETURN;
  END IF;
  IF NOT photos THEN
    photos := insa_session_holds('{QBS300}') AND insa_session_covers(emp, NULL);
    kept := photos OR insa_session_holds('{QBI040,QBI050}') AND insa_session_covers(emp, NULLIF(last_day, ''));
  END IF;
  IF NOT kept THEN
    RETURN;
  END IF;
  RETURN QUERY
    SELECT K.WORK_DATE, K.GUBUN, K.WORK_TIME, K.WORK_PHOTO IS NOT NULL, CASE WHEN photos THEN K.WORK_PHOTO END
      FROM QB090MS K
     WHERE K.EMP_NO = emp AND K.WORK_DATE >= first_day AND K.WORK_DATE <= last_day;
END
$$;

-- The passages of a gondola ticket at the gondola gate, which tell the tickets' screen (QII370)
-- whether it was used: to HR any ticket's, to another user whose rights hold the screen the tickets
-- he holds (the screen lists his own alone), to anyone else none. The gate log itself is read by
-- the groups whose screens list the passages (insa_table_rules).
CREATE OR REPLACE FUNCTION insa_ticket_used(ticket text) RETURNS TABLE (passtime varchar)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path FROM CURRENT AS $$
DECLARE
  me text := insa_session_emp_no();
BEGIN
  IF me IS NOT NULL AND NOT pg_has_role(session_user, insa_group_role('hr'), 'MEMBER')
     AND NOT (insa_session_holds('{QII370}')
              AND EXISTS (SELECT 1 FROM BB050MS T WHERE T.RF_NUMBER = ticket AND T.EMP_NO = me)) THEN
    RETURN;
  END IF;
  RETURN QUERY SELECT G.PASSTIME::varchar FROM GATELOG2 G
                WHERE G.RF_CODE = 'B' AND COALESCE(G.REASON, '') = '' AND G.UPDOWN = '1' AND G.SERIALNO = ticket
                ORDER BY G.PASSTIME;
END
$$;

-- The last passage of a lift card (GATELOG2), which the card list (QGI310) shows beside each
-- labourer's card (procs::labour::cards::assignmentListSql; on SQLite, which has no roles, the
-- statement reads the gate log itself): to HR and the roles that are no user's of any card; to the
-- labour group of the cards of its list alone, a labourer's card (a lift access row of a member
-- number '9020…', his latest) assigned in QG310MS; NULL to anyone else, and of any other card
-- (the gondola tickets' passages are answered by insa_ticket_used).
CREATE OR REPLACE FUNCTION insa_card_last_pass(card text) RETURNS varchar
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path FROM CURRENT AS $$
BEGIN
  IF insa_session_emp_no() IS NOT NULL AND NOT pg_has_role(session_user, insa_group_role('hr'), 'MEMBER')
     AND NOT (pg_has_role(session_user, insa_group_role('labour'), 'MEMBER')
              AND EXISTS (SELECT 1 FROM QG310MS A
                            JOIN BB020MS B ON B.MEMBER_NO = A.MEMBER_NO AND B.RF_NUMBER = A.RF_NUMBER
                             AND B.MEMBER_NO LIKE '9020%'
                             AND B.SEQ_NO = (SELECT MAX(B2.SEQ_NO) FROM BB020MS B2 WHERE B2.MEMBER_NO = B.MEMBER_NO)
                           WHERE A.RF_NUMBER = card)) THEN
    RETURN NULL;
  END IF;
  RETURN (SELECT MAX(G.PASSTIME) FROM GATELOG2 G WHERE G.SERIALNO = card);
END
$$;

-- Whether a club (QI110MS) has members, by which the clubs' register (QII100) removes none that
-- has: to its holders and the groups that read the memberships (the pay group, HR), who learn no
-- member by it; to anyone else false.
CREATE OR REPLACE FUNCTION insa_club_has_members(club text) RETURNS boolean
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path FROM CURRENT AS $$
BEGIN
  IF insa_session_emp_no() IS NOT NULL AND NOT insa_session_holds('{QII100}')
     AND NOT pg_has_role(session_user, insa_group_role('hr'), 'MEMBER')
     AND NOT pg_has_role(session_user, insa_group_role('pay'), 'MEMBER') THEN
    RETURN false;
  END IF;
  RETURN EXISTS (SELECT 1 FROM QD060MS M WHERE M.CLUB_CODE = club);
END
$$;

-- The role of the users who read every column of a table of insa_read_columns.
CREATE OR REPLACE FUNCTION insa_reader_role(t text) RETURNS text
LANGUAGE sql STABLE SET search_path FROM CURRENT AS $$ SELECT insa_role_prefix() || 'r_' || lower(t) $$;

-- The role of those who remove rows of a table (insa_rights_remove), the one role that holds its
-- DELETE: a table's DELETE, like its UPDATE or TRUNCATE, lets its holder LOCK TABLE … IN ACCESS
-- EXCLUSIVE MODE and stop every reader, so the groups, the writer roles and every user add and
-- change by column, and a user removes only where a screen of his removes rows.
CREATE OR REPLACE FUNCTION insa_remover_role(t text) RETURNS text
LANGUAGE sql STABLE SET search_path FROM CURRENT AS $$ SELECT insa_role_prefix() || 'd_' || lower(t) $$;

-- Whether a user's program rights remove rows of a table, with his groups as insa_sync_writer_roles
-- gives them: a user of the HR group where he keeps the table (insa_rights_keep: a program of his
-- writes it, and he passes its rules); anyone else, of a table of the list of row writers
-- (insa_row_writes), where a row of a program of his deletes beside those of HR alone (scope
-- 'hr'), of every other table where a program of his writes it: Written with, or a program by
-- which its groups keep it while he is in one of them or writes his own rows there. The personnel
-- master's rows HR alone adds and removes (insa_person_row_guard).
CREATE OR REPLACE FUNCTION insa_rights_remove(rights text[], groups text[], t text) RETURNS boolean
LANGUAGE plpgsql STABLE SET search_path FROM CURRENT AS $$
BEGIN
  -- (The year-end import's values, DATEMP, are only added: no screen removes them, HR's neither.)
  IF lower(t) = 'datemp' THEN
    RETURN false;
  END IF;
  IF 'hr' = ANY (groups) THEN
    RETURN lower(t) = ANY (insa_rights_keep(rights, true));
  END IF;
  IF lower(t) = 'qa010ms' THEN
    RETURN false;
  END IF;
  IF EXISTS (SELECT 1 FROM insa_row_writes() w WHERE w.table_name = lower(t)) THEN
    RETURN EXISTS (SELECT 1 FROM insa_row_writes() w
                    WHERE w.table_name = lower(t) AND 'delete' = ANY (w.writes) AND w.scope <> 'hr'
                      AND w.programs && rights);
  END IF;
  RETURN EXISTS (SELECT 1 FROM insa_table_rules() r WHERE r.table_name = lower(t) AND r.write_with && rights)
      OR EXISTS (SELECT 1 FROM insa_table_writers() k JOIN insa_table_rules() r USING (table_name)
                  WHERE k.table_name = lower(t) AND k.programs && rights
                    AND (r.writers && groups OR r.others IN ('own, writes', 'own, removes')));
END
$$;

-- Whether the program rights of a user hold a program by which he writes a table by his rights.
CREATE OR REPLACE FUNCTION insa_rights_write(rights text[], t text) RETURNS boolean
LANGUAGE plpgsql STABLE SET search_path FROM CURRENT AS $$
BEGIN
  RETURN EXISTS (SELECT 1 FROM insa_rights_writers() w
                  WHERE w.table_name = lower(t)
                    AND rights && w.programs);
END
$$;

-- Whether a program writes a table by the rights that hold it (insa_rights_writers) or by them and
-- a group (insa_table_writers).
CREATE OR REPLACE FUNCTION insa_program_writes(program text) RETURNS boolean
LANGUAGE plpgsql STABLE SET search_path FROM CURRENT AS $$
BEGIN
  RETURN EXISTS (SELECT 1 FROM insa_rights_writers() w WHERE upper(program) = ANY (w.programs))
      OR EXISTS (SELECT 1 FROM insa_table_writers() w WHERE upper(program) = ANY (w.programs));
END
$$;

DROP FUNCTION IF EXISTS insa_table_keepers(text, boolean);
DROP FUNCTION IF EXISTS insa_table_readers(text);
DROP FUNCTION IF EXISTS insa_rate_keepers(text, boolean);
DROP FUNCTION IF EXISTS insa_table_self_writes(text);
