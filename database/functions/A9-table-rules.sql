-- Which groups read and write each table of the program, and what every other user reaches of it:
-- the one list by which insa_apply_grants grants (docs/operations.md "Grants and row rules" holds
-- the same rows; the roles test keeps the two equal and checks that every table of the schema is
-- listed). A table that is not listed is its owner's alone.
--   readers    groups that read every row ('everyone': every user); writers read too
--   writers    groups that add, change and remove every row
--   others     what every other user reaches: 'own' his own rows (EMP_NO), 'own, writes' his own
--              rows read and written, 'columns' the columns that carry no pay and no personal value
--              (insa_open_column), 'columns, writes' those columns read and every row updated
--              as the table's guards allow, 'dept, writes' the rows of the employees his posts cover
--              added, changed and removed (insa_dept_rows_guard), 'dept, removes' those rows
--              removed only, 'counts' counters added and moved on by one (insa_counter_guard)
--   read_with  a user whose program rights hold one of them reads every row
--   write_with a user whose program rights hold one of them reads and writes every row (the
--              attendance keepers' leave balances, the welfare screens' people)
-- Groups are the short names of insa_group_role. Table names in lower case.
CREATE OR REPLACE FUNCTION insa_table_rules()
RETURNS TABLE (table_name text, readers text[], writers text[], others text, read_with text[], write_with text[])
LANGUAGE sql IMMUTABLE SET search_path FROM CURRENT AS $$
  SELECT t, r.readers, r.writers, r.others, r.read_with, r.write_with
    FROM (VALUES
      ('{bb020ms,bb050ms,bx010ms,cx011ms,datemp,dz010ms,gatelog2,ia010ms,ja010ms,jb010ms,jc020ms,
         jc030st,kg220ms,kg320ms,qa030ms,qa050ms,qa060ms,qa070ms,qa110ms,qa120ms,
         qa190ms,qa200ms,qa250ms,
         qa260ms,qa260ms_date,qa270dt,qa270ms,qb010ms,qb020ms,qb021ms,qb023ms,qb024ms,qb030ms,
         qb130ms,qd060ms,qf010ms,qg013dt,
         qg014dt,qg015dt,qg016dt,qg017dt,qg070ms,qg100hs,qg100ms,qg100ts,qg105ms,qg106ms,qg110ms,
         qg115ms,qg310dt,qg911dt,qg911dt_back,qg920ms,qi010ms,qi020ms,qi030ms,qi040ms,qi050ms,qi080ms,
         qi090ms,qi100ms,qi110ms,qi120dt,qi130dt,qi130ms,qi151ms,qi210ms,qi220ms,qi310ms,qi320ms,
         qj020ms,qj030dt,qj030ms,qj040dt,qj040ms,qm010ms,qz010ms,va020ms,za010ms,
         zx020ms,zx030ms,zx035ms,zx900dt}',
       '{everyone}'::text[], '{everyone}'::text[], NULL::text, NULL::text[], NULL::text[]),
      -- What the closings and the pay run go by, read by everyone: the pay day (QJI010), the
      -- information values (QJI050: the overtime divisor, who is left out of payroll ...), the codes
      -- (the work parts of QBI280; the rest an installation's), the monthly closing flags (the
      -- closing QBI080 and the pay run) and the extra suspension days (QDI340, QDI260) are written by
      -- the groups and programs whose screens write them.
      -- Who stands in which department, by which the department rights below are decided: the
      -- orders (QAI150 and its confirmation) and the organisation chart (QAI180).
      ('{qa140hs,qa140ms}',
       '{everyone}', '{hr}', NULL, NULL, '{QAI150}'),
      ('{qa150ms,qa160ms,qa160ms_date,qa170dt,qa170ms}',
       '{everyone}', '{hr}', NULL, NULL, '{QAI180}'),
      ('{qj010ms}',
       '{everyone}', '{hr}', NULL, NULL, '{QJI010}'),
      ('{qj050ms}',
       '{everyone}', '{hr}', NULL, NULL, '{QJI050}'),
      ('{zx010ms}',
       '{everyone}', '{hr}', NULL, NULL, '{QBI280}'),
      ('{qb080ms}',
       '{everyone}', '{hr,pay}', NULL, NULL, '{QBI080}'),
      ('{qb110ms}',
       '{everyone}', '{hr,pay}', NULL, NULL, '{QDI340,QDI260}'),
      -- The staff's daily attendance, overtime applications and results: every user writes the rows
      -- of the employees his posts cover, and their approvals on his own level (insa_dept_rows_guard);
      -- the clock-in rows, written by the clock-in system, he only removes so.
      ('{qb040ms,qb060ms,qb070ms}',
       '{everyone}', '{hr}', 'dept, writes', NULL, NULL),
      ('{qb090ms}',
       '{everyone}', '{hr}', 'dept, removes', NULL, NULL),
      -- Photos: an employee's by himself (his personnel page) and HR, a labourer's by his keepers.
      ('{qa010dt}',
       '{everyone}', '{hr}', 'own, writes', NULL, NULL),
      ('{qg011dt}',
       '{everyone}', '{hr,labour}', NULL, NULL, NULL),
      -- The number counters: every user adds one and moves it on by one (insa_counter_guard).
      ('{zx950ms}',
       '{everyone}', '{hr}', 'counts', NULL, NULL),
      ('{ba040ms}',
       '{hr,labour}', '{hr,labour}', NULL, NULL, '{QII090,JGS020,QII070,QII075}'),
      ('{bb010ms}',
       '{hr}', NULL, NULL, NULL, NULL),
      ('{qa010ms}',
       '{hr,personnel}', '{hr}', 'columns, writes', NULL, NULL),
      ('{qa020ms}',
       '{hr,pay}', '{hr}', 'own', NULL, NULL),
      ('{qa040ms,qa080ms,qa090ms,qa100ms,qa180dt,qa180ms}',
       '{hr}', '{hr}', 'own', NULL, NULL),
      ('{qa130ms}',
       '{hr}', '{hr}', 'own, writes', NULL, NULL),
      -- The appraisal: the scores are HR's and the scoring screen's (whose evaluators work on the
      -- people of their work code, everyone else on himself), the evaluators of a period HR's and
      -- the periods screen's; everyone reads his own.
      ('{qa200dt}',
       '{hr}', '{hr}', 'own', NULL, '{QAI205}'),
      ('{qa205dt}',
       '{hr}', '{hr}', 'own', NULL, '{QAI200}'),
      ('{qa210ms,qa220ms}',
       '{hr}', '{hr}', NULL, NULL, NULL),
      ('{qb100ms}',
       '{hr,pay,facilities}', '{hr,pay,facilities}', 'own', NULL, '{QBI020,QBI021,QBI040,QBI050,QBI080,QBI090,QBI100,QBS160,QBS290,QII080,QII150,QII152,QII160,QIH150}'),
      ('{qc030ms,qi300ms}',
       '{everyone}', '{facilities}', NULL, NULL, NULL),
      ('{qc040ms}',
       '{pay,facilities}', '{pay,facilities}', 'own', NULL, NULL),
      ('{qc050ms}',
       '{everyone}', '{pay,facilities}', NULL, NULL, NULL),
      -- The salary table by class and step: with an employee's class and step it gives his basic
      -- pay. Kept by the pay group and read whole by HR's individual actions and comparisons;
      -- every other screen reads the basic pay of the employees its user may see through
      -- insa_basic_pay.
      ('{qd010ms}',
       '{hr,pay}', '{pay}', NULL, NULL, NULL),
      ('{qd020ms,qd030ms,qd090ms,qd100ms,qd120ms,qh010ms,qh011ms,qh012ms}',
       '{everyone}', '{pay}', NULL, NULL, NULL),
      ('{qd040ms,qd041dt,qd042dt,qd050ms,qd070ms,qd080dt,qd080ms,qd110ms,qd111dt,qd112dt,qd130ms,
         qd140ms,qd150ms,qd160ms,qd310ms,qd311dt,qd312dt}',
       '{pay}', '{pay}', 'own', NULL, NULL),
      ('{qd180ms}',
       '{pay}', '{pay}', 'own, writes', NULL, NULL),
      ('{qe010ms}',
       '{pay,settlement}', '{pay,settlement}', 'own', NULL, NULL),
      ('{qe020ms,qe021dt,qe021ms,qe022dt,qe023dt,qe023ms,qe024ms,qe027ms}',
       '{pay,settlement}', '{pay,settlement}', 'own, writes', NULL, NULL),
      ('{qe024dt,qe050ms}',
       '{everyone}', '{settlement}', NULL, NULL, NULL),
      ('{qe030ms}',
       '{pay,settlement}', '{pay,settlement}', NULL, NULL, NULL),
      ('{qg010ms,qg310ms}',
       '{hr,labour}', '{hr,labour}', 'columns', NULL, NULL),
      ('{qg010ms_2019,qg012dt,qg910ms,qg910ms_back}',
       '{hr,labour}', '{hr,labour}', NULL, NULL, NULL),
      ('{qg060ms,qk010ms,qk020ms,qk021dt}',
       '{hr,labour,pay}', '{labour,pay}', 'columns', NULL, NULL),
      ('{qg120dt,qg120ms,qg120tm,qg121dt,qg122dt,qg123dt,qg125dt,qg130ms,qg180ms,qg190ms,qg200ms,
         qg210ms,qk030ms}',
       '{hr,labour,pay}', '{labour,pay}', NULL, NULL, NULL),
      ('{qg124dt}',
       '{hr,labour,pay,facilities}', '{labour,pay,facilities}', NULL, NULL, NULL),
      ('{qh020ms,qh021ms,qh022ms,qh023ms,qh024ms,qh025ms,qh026ms,qh027ms}',
       '{everyone}', '{pay,settlement}', NULL, NULL, NULL),
      ('{qi120ms}',
       '{hr}', '{hr}', NULL, NULL, '{QII020,QII090,QII140,QII170,QIS060,QII370,QIH153}'),
      ('{qi150ms,qi152ms}',
       '{hr}', '{hr}', 'own', '{QBI100,QIS153,QIS154,QIS155,QIS156}', '{QII150,QII152,QIH150}'),
      ('{qi160ms}',
       '{hr}', '{hr}', 'own', NULL, '{QII080,QII160,QIS090,QII340,QIS220}'),
      ('{qi170ms}',
       '{hr,facilities}', '{hr,facilities}', 'own', NULL, '{QII170,QIS190}'),
      ('{qi180ms}',
       '{hr}', '{hr}', 'own', NULL, '{QII230}'),
      ('{za040ms,za050ms,za130ms,za140ms,za150ms}',
       '{everyone}', '{hr}', NULL, NULL, NULL),
      ('{zx960ms,zx961ms,zz_first_password,zz_pd_key}',
       NULL, NULL, NULL, NULL, NULL),
      -- The trace of resident numbers written outside HR: written by the server alone.
      ('{zx962ms}',
       '{hr}', NULL, NULL, NULL, NULL),
      ('{zz_db_roles,zz_schema_version}',
       '{everyone}', NULL, NULL, NULL, NULL)
    ) AS r(tables, readers, writers, others, read_with, write_with)
   CROSS JOIN LATERAL unnest(r.tables::text[]) t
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

DROP FUNCTION IF EXISTS insa_table_keepers(text, boolean);
DROP FUNCTION IF EXISTS insa_table_readers(text);
DROP FUNCTION IF EXISTS insa_rate_keepers(text, boolean);
DROP FUNCTION IF EXISTS insa_table_self_writes(text);
